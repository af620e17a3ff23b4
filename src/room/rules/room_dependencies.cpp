/*
 * Records each support link twice, as Parent in the child's node and in Childs of the support's
 * node, and changes both together. The links are first derived from the grid by the placement
 * rule, so the items must already be in it. Later changes work on the links alone.
 */
#include "room/rules/room_dependencies.h"

#include <algorithm>
#include <utility>

#include "room/rules/placement_rules.h"

void RoomDependencies::InitializeRoomItemDependency(const RoomGrid& grid, std::span<RoomBody* const> items) {
  nodes_.clear();
  for (RoomBody* item : items) {
    RoomBody* support = &item->Root();
    if (!item->GetIsChildItem()) {
      // An item that nothing carries gets a null target here, which AddRoomItemDependency ignores.
      support =
          IsPlacementConfigSatisfied(grid, item->GetPlaceableDirection(), *item, item->GetPositionInRoom()).target;
    }
    AddRoomItemDependency(support, item);
  }
}

void RoomDependencies::AddRoomItemDependency(RoomBody* parent, RoomBody* child) {
  if (!parent || !child) return;
  nodes_[child].Parent = parent;
  nodes_[parent].Childs.push_back(child);
}

void RoomDependencies::RemoveRoomItemDependency(RoomBody* child) {
  if (!child || !SupportOf(*child)) return;
  // The exchange clears the child's Parent and hands over the old one, whose list is then trimmed.
  std::erase(nodes_.at(std::exchange(nodes_.at(child).Parent, nullptr)).Childs, child);
}

void RoomDependencies::Forget(RoomBody& item) {
  RemoveRoomItemDependency(&item);
  const auto node = nodes_.extract(&item);
  if (!node) return;
  // These lookups cannot fail, because adding a link creates a node for both ends.
  for (const RoomBody* child : node.mapped().Childs) nodes_.at(child).Parent = nullptr;
}

RoomBody* RoomDependencies::SupportOf(const RoomBody& item) const {
  const auto node = nodes_.find(&item);
  return node == nodes_.end() ? nullptr : node->second.Parent;
}

std::vector<RoomBody*> RoomDependencies::GetRoomItemsWithDependency(RoomBody& item) const {
  std::vector<RoomBody*> found{&item};
  for (size_t next = 0; next < found.size(); ++next) {
    const auto node = nodes_.find(found[next]);
    if (node == nodes_.end()) continue;
    for (RoomBody* child : node->second.Childs) {
      // The list grows while it is walked, hence the index in place of iterators. The check keeps
      // an item from being visited twice.
      if (std::ranges::count(found, child) == 0) found.push_back(child);
    }
  }
  return found;
}
