#pragma once

#include "engine/input/pointer.h"

/// What buttons, toggles, sliders and the like share: they can be made deaf to the player, and then look dimmed.
///
/// A control is hit through any graphic on its node or below it. One that is not interactable still swallows the touch.
///
/// A tap that a control acts on can make another take its place, as a start button gives way to a pause button. A
/// quick second tap at that spot was meant for the first control, so the newcomer lets it go by; a tap after the moment
/// has passed, or one on the same control, acts as ever.
///
/// Attributes: `interactable`; `disabledAlpha` (0.45), which fades the node and all below it while that is off.
class Control : public Component, public PointerHandler {
 public:
  /// Its own switch is on, and so is that of every canvas group around it. Only its own dims it.
  bool IsInteractable() const;
  /// The tap is the second of a double tap whose first went to another control at a spot that is now this one's.
  bool IsLateHalfOfADoubleTap() const;
  void SetInteractable(bool on) { interactable = on; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void ModifyDrawState(DrawState& state) const override;
  void OnPointerEvent(PointerEventKind kind, const PointerEventData& event) override;

  /// Two taps at most this far apart, in seconds of the player's time, are a double tap.
  static constexpr double kDoubleTapSeconds = 0.3;

  bool interactable = true;
  float disabledAlpha = 0.45f;

 protected:
  using enum PointerEventKind;

  explicit Control(std::initializer_list<PointerEventKind> kinds = {PointerDown, PointerUp, PointerClick})
      : PointerHandler(kinds) {}
};
