#pragma once

#include "engine/core/event.h"
#include "engine/input/pointer.h"
#include "engine/scene/part.h"
#include "engine/widgets/control.h"

/// Shrinks a button while it is held.
///
/// Attributes: `holdTime`, `targetScale`, `originalScale`, `lerpSpeed`.
class ButtonScaleOnHold : public Component, public PointerHandler {
 public:
  ButtonScaleOnHold() : PointerHandler{PointerEventKind::PointerDown, PointerEventKind::PointerUp} {}

  void Configure(const Attributes& attributes) override;
  void Update() override;
  void OnDisable() override { isHolding = false; }
  void OnPointerDown(const PointerEventData&) override;
  void OnPointerUp(const PointerEventData&) override { isHolding = false; }

 private:
  Part<Control> button_{this};
  float holdTime = 0;
  Vec3 targetScale{0.85f};
  Vec3 originalScale{1};
  float lerpSpeed = 10;
  bool isHolding = false;
  float holdTimer = 0;
};

class DefaultButtonSound : public Component, public PointerHandler {
 public:
  DefaultButtonSound() : PointerHandler{PointerEventKind::PointerClick} {}

  void OnPointerClick(const PointerEventData&) override;
};

/// Tells when a drag on its node ends, as on a slider that is saved once the player lets go.
class EndDragTrigger : public Component, public PointerHandler {
 public:
  EndDragTrigger() : PointerHandler{PointerEventKind::EndDrag} {}

  void OnEndDrag(const PointerEventData&) override;

  Event<> EndDragEvent;
};

/// Runs an action when a press begins anywhere but on its own node.
class UIClickOutsideDetector : public Component {
 public:
  void Update() override;

  Action ClickOutsideAction;
};
