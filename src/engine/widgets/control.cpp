/*
 * Decides which pointer events reach a control. Events are dropped while it is inactive or not
 * interactable, and clicks also when they are the late half of a double tap. That test uses the
 * last tap, one record in the run state that all controls share.
 */
#include "engine/widgets/control.h"

#include "engine/canvas/canvas_group.h"
#include "engine/core/run_state.h"
#include "engine/core/time.h"
#include "engine/graphics/draw_list.h"
#include "engine/input/event_system.h"
#include "engine/scene/attributes.h"

namespace {

/// The last tap of the run that a control acted on.
struct LastTap {
  Handle<Node> control;
  Vec2 position{0};
  // Lets a tap at time 0 pass, since 0 + 0.3 is not below the limit.
  double time = -Control::kDoubleTapSeconds;
};

}  // namespace

bool Control::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetNode()); }

bool Control::IsLateHalfOfADoubleTap() const {
  const LastTap& last = RunState<LastTap>();
  if (Time::UnscaledElapsed() - last.time >= kDoubleTapSeconds) return false;
  if (last.control.Get() == &GetNode()) return false;
  // Asks who would get the first tap if it came now, with the scene as it has become.
  const std::vector<Node*> hits = EventSystem::Raycast(last.position);
  return !hits.empty() && EventSystem::FindHandler(hits.front(), PointerClick) == &GetNode();
}

void Control::Configure(const Attributes& attributes) {
  attributes.Read("interactable", interactable);
  attributes.Read("disabledAlpha", disabledAlpha);
}

void Control::CopyState(const Component& original) {
  const auto& other = static_cast<const Control&>(original);
  interactable = other.interactable;
  disabledAlpha = other.disabledAlpha;
}

void Control::ModifyDrawState(DrawState& state) const {
  if (!interactable) state.alpha *= disabledAlpha;
}

void Control::OnPointerEvent(PointerEventKind kind, const PointerEventData& event) {
  // A drag that began must be seen to end, whatever has happened since.
  if (!IsActiveAndEnabled() || !(IsInteractable() || kind == EndDrag)) return;
  if (kind == PointerClick) {
    if (IsLateHalfOfADoubleTap()) return;
    // Noted before the handlers run, as they may remove this control. Ignored taps are not noted
    // and so do not prolong the wait.
    RunState<LastTap>() = {.control = &GetNode(), .position = event.position, .time = Time::UnscaledElapsed()};
  }
  PointerHandler::OnPointerEvent(kind, event);
}
