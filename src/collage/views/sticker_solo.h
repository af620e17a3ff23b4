#pragma once

#include <set>
#include <string>

#include "collage/views/dragging_sticker_solo.h"
#include "engine/canvas/canvas_group.h"
#include "engine/input/event_trigger.h"
#include "engine/tween/tween.h"

class StickerInScene;
namespace QuilloryUI {
class GameMainPanel;
}

/// A sticker on the tray's sheet. Dragging it lifts off a copy, which hovers above the finger, grows to the sticker's
/// size in the room and is pulled to a slot that would take it. The panel decides what becomes of the drop.
///
/// Attribute: `hintMat`.
class StickerSolo : public Component {
 public:
  void Init(QuilloryUI::GameMainPanel& panel, const cfg::mode1::Sticker& sticker);

  /// Ends a drag: the sticker is used up, or lies on the sheet again.
  void TriggerPaste(bool success);
  void TriggerBySaveFile() { TriggerPaste(true); }
  void Revert();
  /// Pastes it without a drag, for developers.
  void PasteByGM();

  void OnHinting();
  void OnHintComplete();

  bool IsDragging() const { return isDragged; }
  /// Where the tweezers hold the copy.
  Vec2 GetTweezersWorldPosition() const;

  void Configure(const Attributes& attributes) override;
  void Update() override;
  /// Ends a drag without a drop, and gives the cell its idle look back.
  void OnDisable() override;

  const cfg::mode1::Sticker* stickerConf = nullptr;
  /// It has been pasted.
  bool isTriggered = false;
  bool disableDrag = false;

 private:
  void OnBeginDrag();
  void OnEndDrag();
  void StopDragging();
  /// Chooses the slot that draws the copy, if any, and returns this frame's pull.
  Vec2 Pull(Vec2 hoverPoint);
  void RefreshViewAsTriggered();
  void RefreshViewAsNotTriggered();
  void AddRaycastTargetFalseReason(const std::string& reason);
  void RemoveRaycastTargetFalseReason(const std::string& reason);

  Part<Image> imgSelf{this};
  Part<Image> imgClickArea{this, "stickerSoloClickArea"};
  Part<EventTrigger> et{this};
  Part<CanvasGroup> canvasGroup{this};
  std::shared_ptr<Material> hintMat;
  QuilloryUI::GameMainPanel* gameMainPanel = nullptr;
  std::set<std::string> RaycastTargetFalseReasons;
  Tween hintingAnimSequence;

  bool isDragged = false;
  Handle<DraggingStickerSolo> draggingTempObj;
  Handle<StickerInScene> targetStickerInScene;
  Vec2 lastMousePosition{0};
  float targetScale = 1;
  float scaleTimer = 0;
};
