#pragma once

#include "engine/input/pointer.h"

/// What buttons, toggles, sliders and the like share: they can be made deaf to the player, and then look dimmed.
///
/// A control is hit through any graphic on its node or below it. One that is not interactable still swallows the touch.
///
/// Attributes: `interactable`; `disabledColor` and `pressedColor`, which tint the node and all below it ("#fff" for no
/// change).
class Control : public Component, public PointerHandler {
 public:
  /// Its own switch is on, and so is that of every canvas group around it. Only its own dims it.
  bool IsInteractable() const;
  void SetInteractable(bool on) { interactable = on; }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void OnDisable() override { pressed_ = false; }
  void ModifyDrawState(DrawState& state) const override;
  void OnPointerEvent(PointerEventKind kind, const PointerEventData& event) override;

  bool interactable = true;
  Color disabledColor{0.86f, 0.84f, 0.88f, 0.55f};
  Color pressedColor{0.92f, 0.9f, 0.93f, 1};

 protected:
  using enum PointerEventKind;

  explicit Control(std::initializer_list<PointerEventKind> kinds = {PointerDown, PointerUp, PointerClick})
      : PointerHandler(kinds) {}

 private:
  bool pressed_ = false;
};
