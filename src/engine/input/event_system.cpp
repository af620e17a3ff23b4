/*
 * Follows each finger from landing to lifting and sends the matching pointer events to nodes.
 * `Process` keeps one gesture per finger and passes it to `Press`, `Move` and `Release`, which
 * find the topmost node, climb to an ancestor with a handler and run its handlers through
 * `Execute`. The wheel goes its own way through `RouteWheel`. Both read the state that
 * `Input::BeginFrame` prepared, so that has to run first.
 */
#include "engine/input/event_system.h"

#include <algorithm>

#include "engine/canvas/graphic.h"
#include "engine/core/run_state.h"
#include "engine/scene/scene.h"

using enum PointerEventKind;

namespace {

struct Systems {
  EventSystem builtIn;
  Handle<EventSystem> added;
};

// Gives null for a disabled component too. The cast has to be dynamic, because roles such as
// `PointerHandler` are not derived from `Component`.
template <class Role>
Role* As(const std::unique_ptr<Component>& component) {
  return component->IsActiveAndEnabled() ? dynamic_cast<Role*>(component.get()) : nullptr;
}

bool Handles(const Node& node, PointerEventKind kind) {
  return std::ranges::any_of(node.Components(), [&](const auto& component) {
    const auto* handler = As<PointerHandler>(component);
    return handler && handler->Handles(kind);
  });
}

bool IsHit(const Node& node, Vec2 screenPoint) {
  const auto takesHits = [](const auto& component) {
    const auto* graphic = As<Graphic>(component);
    return graphic && graphic->raycastTarget;
  };
  if (!std::ranges::any_of(node.Components(), takesHits) || !node.ContainsScreenPoint(screenPoint)) return false;

  // Starts at the node itself and goes up to the root, so one refusing filter on any ancestor is
  // enough to lose the hit.
  for (const Node* above = &node; above; above = above->Parent()) {
    for (const auto& component : above->Components()) {
      auto* filter = As<RaycastFilter>(component);
      if (filter && !filter->IsRaycastLocationValid(screenPoint)) return false;
    }
  }
  return true;
}

// Goes through the last child first and each child before its parent, which gives the order from
// top to bottom. For a root with children A and B, where B holds C, that is C, B, A, root. An
// inactive node hides its whole subtree, but a parent that is missed does not stop its children
// from being hit.
void CollectHits(Node& node, Vec2 screenPoint, std::vector<Node*>& hits) {
  if (!node.IsActive()) return;
  for (int i = node.ChildCount() - 1; i >= 0; --i) CollectHits(node.Child(i), screenPoint, hits);
  if (IsHit(node, screenPoint)) hits.push_back(&node);
}

Node* TopHit(Vec2 screenPoint) {
  const std::vector<Node*> hits = EventSystem::Raycast(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace

// Decided anew at each call, so the built-in system returns as soon as the added one is disabled.
// Each system has its own gestures, so a finger that is down during the change is ignored by the
// new one.
EventSystem& EventSystem::Current() {
  Systems& systems = RunState<Systems>();
  return systems.added && systems.added->IsActiveAndEnabled() ? *systems.added : systems.builtIn;
}

// The system enabled last wins. When it is disabled, the built-in one follows, not the one added
// earlier.
void EventSystem::OnEnable() { RunState<Systems>().added = this; }

std::vector<Node*> EventSystem::Raycast(Vec2 screenPoint) {
  std::vector<Node*> hits;
  CollectHits(Scene::Root(), screenPoint, hits);
  return hits;
}

Node* EventSystem::FindHandler(Node* node, PointerEventKind kind) {
  while (node && !Handles(*node, kind)) node = node->Parent();
  return node;
}

bool EventSystem::Execute(Node* node, PointerEventKind kind, const PointerEventData& event) {
  if (!node) return false;
  // Chosen beforehand, so that a button's sound still plays when its click closes the panel.
  std::vector<PointerHandler*> handlers;
  for (const auto& component : node->Components()) {
    auto* handler = As<PointerHandler>(component);
    if (handler && handler->Handles(kind)) handlers.push_back(handler);
  }
  for (PointerHandler* handler : handlers) Exceptions::Guard([&] { handler->OnPointerEvent(kind, event); });
  return !handlers.empty();
}

Node* EventSystem::ExecuteHierarchy(Node* node, PointerEventKind kind, const PointerEventData& event) {
  Node* handler = FindHandler(node, kind);
  Execute(handler, kind, event);
  return handler;
}

// With no node under the mouse, or no `Scroll` handler above it, the turn becomes a pinch.
// `Process` skips the touches of that pinch.
void EventSystem::RouteWheel() {
  if (Input::WheelNotches() == 0) return;
  const PointerEventData event{.position = Input::MousePosition(), .scroll = Input::WheelNotches()};
  if (!ExecuteHierarchy(TopHit(event.position), Scroll, event)) Input::PinchWithWheel();
}

void EventSystem::Process() {
  for (const Touch& touch : Input::Touches()) {
    if (touch.isWheel) continue;
    if (touch.phase == TouchPhase::Began) {
      gestures_.push_back(
          {.event = {.pointerId = touch.fingerId, .position = touch.position, .pressPosition = touch.position}});
      Press(gestures_.back());
      continue;
    }

    const auto gesture =
        std::ranges::find(gestures_, touch.fingerId, [](const Gesture& g) { return g.event.pointerId; });
    if (gesture == gestures_.end()) continue;
    gesture->event.position = touch.position;
    gesture->event.delta = touch.deltaPosition;
    // Runs before the release, so that movement in the frame of the lift still reaches the drag.
    if (touch.deltaPosition != Vec2(0)) Move(*gesture);
    if (touch.IsLifted()) {
      Release(*gesture, touch.phase == TouchPhase::Canceled);
      gestures_.erase(gesture);
    }
  }
}

void EventSystem::Press(Gesture& gesture) {
  PointerEventData& event = gesture.event;
  event.hit = TopHit(event.position);
  event.dragged = FindHandler(event.hit, Drag);
  gesture.clickTarget = FindHandler(event.hit, PointerClick);
  Node* downHandler = FindHandler(event.hit, PointerDown);
  // Without a `PointerDown` handler the click target counts as pressed, so that it can still get
  // the pointer-up and be compared with the drag target in `Move`.
  event.pressed = downHandler ? downHandler : gesture.clickTarget.Get();
  Execute(downHandler, PointerDown, event);
}

void EventSystem::Move(Gesture& gesture) {
  PointerEventData& event = gesture.event;
  if (!event.dragged) return;
  if (!event.dragging) {
    // Measured from the press and not per frame: steps of 10 and 7 in one direction make 17 and
    // start the drag.
    if (glm::distance(event.position, event.pressPosition) < kDragThreshold) return;
    event.dragging = true;
    Execute(event.dragged, BeginDrag, event);
    // A button in a scroll view takes the press while the view takes the drag. Once the drag
    // starts, the button gets its pointer-up and can no longer be clicked.
    if (event.pressed.Get() != event.dragged.Get()) {
      Execute(event.pressed, PointerUp, event);
      event.pressed = nullptr;
      gesture.clickTarget = nullptr;
    }
  }
  Execute(event.dragged, Drag, event);
}

// A canceled touch still sends pointer-up and end-drag, so handlers can leave their pressed or
// dragging state; only the click is left out.
void EventSystem::Release(Gesture& gesture, bool canceled) {
  PointerEventData& event = gesture.event;
  event.hit = TopHit(event.position);
  Execute(event.pressed, PointerUp, event);
  // Both sides are null when nothing takes clicks, and `Execute` ignores a null node.
  if (!canceled && FindHandler(event.hit, PointerClick) == gesture.clickTarget) {
    Execute(gesture.clickTarget, PointerClick, event);
  }
  if (event.dragging) Execute(event.dragged, EndDrag, event);
}
