/*
 * Hands pointer events on to nodes that would not get them by themselves: one beneath the catcher,
 * a named target or the parent. Drawing order is worked out from sibling indices along the path
 * from the root.
 */
#include "ui/touch/pass_event.h"

#include <algorithm>
#include <vector>

#include "engine/input/event_system.h"
#include "engine/input/event_trigger.h"

namespace {

// A node at index 2 below a root at index 0 gives {0, 2}.
std::vector<int> SiblingPath(const Node& node) {
  std::vector<int> path = node.Parent() ? SiblingPath(*node.Parent()) : std::vector<int>();
  path.push_back(node.SiblingIndex());
  return path;
}

}  // namespace

int Extensions::CompareUIOrder(const Node& a, const Node& b) {
  if (&a == &b) return 0;
  // Vectors compare element by element and a prefix comes first, so a child counts as above its
  // parent: {0, 2}, then {0, 2, 1}, then {0, 3}.
  return SiblingPath(b) < SiblingPath(a) ? -1 : 1;
}

Node* Utility::GetTopOfRaycastGameObject(const PointerEventData& data, const Node* selfObj) {
  for (Node* hit : EventSystem::Raycast(data.position)) {
    // `selfObj` itself compares as 0 and is passed over, as is whatever is drawn above it.
    if (!selfObj || !selfObj->IsAlive() || Extensions::CompareUIOrder(*selfObj, *hit) < 0) return hit;
  }
  return nullptr;
}

Node* Utility::PassEvent(const PointerEventData& data, PointerEventKind kind, const Node* selfObj,
                         Node* passTargetObj) {
  if (passTargetObj && std::ranges::count(EventSystem::Raycast(data.position), passTargetObj) == 0) return nullptr;
  Node* receiver = passTargetObj ? passTargetObj : GetTopOfRaycastGameObject(data, selfObj);
  EventSystem::ExecuteHierarchy(receiver, kind, data);
  return receiver;
}

void PassEventToParent::Awake() {
  using enum PointerEventKind;
  auto* trigger = GetNode().GetComponent<EventTrigger>();
  if (!trigger) return;
  for (const PointerEventKind kind : {PointerClick, BeginDrag, Drag, EndDrag}) {
    // The parent is looked up when the event arrives, so a node that has been moved reports to its
    // new parent.
    trigger->On(kind).Register(
        this, [this, kind](const PointerEventData& event) { EventSystem::Execute(GetNode().Parent(), kind, event); });
  }
}
