#pragma once

#include "engine/input/pointer.h"

/// What buttons, toggles, sliders and the like share: they can be made deaf to the player, and then look dimmed.
///
/// A control is hit through any graphic on its node or below it. One that is not interactable still swallows the touch.
///
/// Attributes: `interactable`; `disabledAlpha` (0.45), which fades the node and all below it while that is off.
class Control : public Component, public PointerHandler {
 public:
  /// Its own switch is on, and so is that of every canvas group around it. Only its own dims it.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void ModifyDrawState(DrawState& state) const override;
  void OnPointerEvent(PointerEventKind kind, const PointerEventData& event) override;

  bool interactable = true;
  float disabledAlpha = 0.45f;

 protected:
  using enum PointerEventKind;

  explicit Control(std::initializer_list<PointerEventKind> kinds = {PointerDown, PointerUp, PointerClick})
      : PointerHandler(kinds) {}
};
