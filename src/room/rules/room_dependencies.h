#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "room/rules/room_grid.h"

struct RoomItemDependencyInfo {
  /// What the item rests on.
  RoomBody* Parent = nullptr;
  /// What rests on it, in the order of arrival.
  std::vector<RoomBody*> Childs;
};

/// Which item rests on which, so that lifting a table lifts the lamp on it. A part rests on its composite item.
class RoomDependencies {
 public:
  /// Starts afresh with items that stand in the grid.
  void InitializeRoomItemDependency(const RoomGrid& grid, std::span<RoomBody* const> items);

  /// Does nothing when either is null. The child must rest on nothing else.
  void AddRoomItemDependency(RoomBody* parent, RoomBody* child);
  /// Lifts the child off its support. What rests on the child stays on it.
  void RemoveRoomItemDependency(RoomBody* child);
  /// For an item that leaves the room: nothing refers to it afterwards.
  void Forget(RoomBody& item);

  RoomBody* SupportOf(const RoomBody& item) const;
  /// The item, then what rests on it, then what rests on those.
  std::vector<RoomBody*> GetRoomItemsWithDependency(RoomBody& item) const;

 private:
  std::unordered_map<const RoomBody*, RoomItemDependencyInfo> nodes_;
};
