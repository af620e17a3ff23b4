#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/input/event_trigger.h"
#include "engine/panels/panels.h"
#include "engine/tween/tween.h"

namespace QuilloryUI {

struct Mode2GuideBehaviourMaskPanelData {};

/// The overlay of the tutorials in which the player acts on the level itself: cleaning, unpacking, and taking back a
/// sticker. It types the rabbit's text for each step, and lets through only the touch that the step asks for.
///
/// Whoever runs the tutorial opens it, sets each step's target, moves the bubble, and closes it at the end.
class Mode2GuideBehaviourMaskPanel : public PanelOf<Mode2GuideBehaviourMaskPanelData> {
 public:
  void PlayTypingText(std::string content);
  void SkipTyping() { _typingTween.Complete(); }
  bool IsTyping() const { return _typingTween.IsActive(); }
  bool IsClickInsideText(const PointerEventData& event) const;

  /// The speech bubble.
  Part<Node> RoleTalkController{this, "RoleTalkController"};

  Handle<Node> CleanModeGuideStep1Target;
  Handle<Node> CleanModeGuideStep2Target;
  Handle<Node> CleanModeGuideStep3Target;
  Handle<Node> CleanModeGuideStep4Target;
  Handle<Node> CleanModeGuideStep5Target;
  Handle<Node> UnPackModeGuideStep1Target;
  Handle<Node> UnPackModeGuideStep2Target;
  Handle<Node> UnPackModeGuideStep4Target;
  Handle<Node> UnPackModeGuideStep5Target;
  Handle<Node> DayDreamModeLossPrevStickerGuideStep1Target;
  Handle<Node> DayDreamModeLossPrevStickerGuideStep2Target;

 private:
  struct Step;

  void OnInit() override;
  void OnClick(const PointerEventData& event);
  void OnBeginDrag(const PointerEventData& event);
  /// The step's target, when the pointer is on it.
  Node* TargetUnderPointer(const Step& step) const;
  /// Gone, never set, or off the screen: a tap then ends the tutorial.
  bool IsTargetOutOfReach(const Step& step) const;

  Part<EventTrigger> eventtrigger{this, "eventtrigger"};
  Part<Text> txtContent{this, "txtContent"};
  Tween _typingTween;
  Handle<Node> _draggingTarget;
  int _draggingPointerId = 0;
};

}  // namespace QuilloryUI
