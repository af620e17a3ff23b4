/*
 * Small components that react to presses: one eases a button's scale while it is held, and the
 * others play a click sound, report the end of a drag or notice a press elsewhere. The scaling one
 * only notes the press in its pointer handlers and does the work in `Update`.
 */
#include "ui/touch/press_behaviours.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/event_system.h"
#include "engine/scene/attributes.h"
#include "engine/widgets/control.h"

void ButtonScaleOnHold::Configure(const Attributes& attributes) {
  attributes.Read("holdTime", holdTime);
  attributes.Read("targetScale", targetScale);
  attributes.Read("originalScale", originalScale);
  attributes.Read("lerpSpeed", lerpSpeed);
}

void ButtonScaleOnHold::OnPointerDown(const PointerEventData&) {
  if (!button_->IsInteractable()) return;
  isHolding = true;
  holdTimer = 0;
}

void ButtonScaleOnHold::Update() {
  constexpr float kAtRest = 0.001f;
  constexpr float kSnapDistance = 0.01f;

  Node& node = GetNode();
  if (!isHolding && glm::distance(node.LocalScale(), originalScale) <= kAtRest) return;
  // A button that stops being interactable keeps its present scale until it is interactable again.
  if (!button_->IsInteractable()) return;

  // A frame of 0.02 s at speed 10 covers 0.2 of the remaining way. The clamp keeps a long frame
  // from overshooting.
  const float share = std::clamp(Time::Delta() * lerpSpeed, 0.f, 1.f);
  if (isHolding) {
    holdTimer += Time::Delta();
    if (holdTimer >= holdTime) node.SetLocalScale(glm::mix(node.LocalScale(), targetScale, share));
  } else {
    const Vec3 scale = glm::mix(node.LocalScale(), originalScale, share);
    // Easing by shares only creeps up on its goal, so the last hundredth is skipped.
    node.SetLocalScale(glm::distance(scale, originalScale) < kSnapDistance ? originalScale : scale);
  }
}

void DefaultButtonSound::OnPointerClick(const PointerEventData&) {
  // Quiet for a tap that the button lets go by, as it is not the one that was meant.
  const auto* control = GetNode().GetComponent<Control>();
  if (!control || !control->IsLateHalfOfADoubleTap()) Audio::PlaySound("SoundEffect_DefaultButtonSound");
}

void EndDragTrigger::OnEndDrag(const PointerEventData&) {
  EndDragEvent.Raise();
  Log::Info("EndDrag");
}

void UIClickOutsideDetector::Update() {
  if (!Input::MouseButtonDown() || !ClickOutsideAction) return;
  // Searches the whole hit list, so a press on this node counts as inside even when another node
  // lies on top.
  if (std::ranges::count(EventSystem::Raycast(Input::MousePosition()), &GetNode()) == 0) ClickOutsideAction();
}
