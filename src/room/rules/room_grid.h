#pragma once

#include <span>
#include <vector>

#include "room/rules/room_body.h"

enum class RoomItemType { Empty = 0, XWall = 1, ZWall = 2, Ground = 3, RoomItem = 4 };

/// One of the things in a cell, with the rules that it offers there.
struct RoomGridInfo {
  static RoomGridInfo Empty(Vec3Int position) { return {.Position = position}; }
  static RoomGridInfo RoomItem(Vec3Int position, RoomBody& item) {
    return {position, ::RoomItemType::RoomItem, &item, item.GetRoomSpaceGridRule(position)};
  }
  /// Surfaces that belong to no item. The game's rooms have none, as their floors and walls are items.
  static RoomGridInfo Ground(Vec3Int position);
  static RoomGridInfo XWall(Vec3Int position);
  static RoomGridInfo ZWall(Vec3Int position);

  bool MatchCondition(Vec3Int position, AxisDirection face, PlacementType type) const {
    return position == Position && customRuleInfos.Contains({face, type});
  }
  bool IsSurfaceDecorationItem() const { return Instance && Instance->GetIsSurfaceDecorationConfig(); }
  bool IsConditionCheckableItem(AxisDirection receiver) const {
    return !IsSurfaceDecorationItem() && customRuleInfos.HasRuleOn(receiver);
  }

  Vec3Int Position{0};
  ::RoomItemType RoomItemType = ::RoomItemType::Empty;
  RoomBody* Instance = nullptr;
  RuleSet customRuleInfos;
};

/// Which items are in which cell of a room. A cell holds a stack, because a rug shares the cells of its floor.
///
/// The grid reaches a little beyond the room, and takes in any further cell that an item is put into.
class RoomGrid {
 public:
  /// The cells that every room of this size has.
  static bool IsWithinRoom(Vec3Int cell, Vec3Int gridCount);

  /// Builds the grid afresh. What the level starts with lies lowest in each stack.
  void InitializeRoomSpace(Vec3Int gridCount, std::span<RoomBody* const> items);
  /// These leave the parts of a composite item to the caller. An item takes at least one cell in each direction.
  void AddRoomItemToGrid(RoomBody& item);
  /// An item that is not placed is not in the grid.
  void RemoveRoomItemFromGrid(const RoomBody& item);

  Vec3Int GridCount() const { return gridCount_; }
  bool Contains(Vec3Int cell) const { return TopOf(cell) != kOutside; }
  bool HoldsItem(Vec3Int cell) const { return TopOf(cell) >= 0; }

  /// The uppermost item in the cell that passes the test, or null.
  template <class Test>
  const RoomGridInfo* FindTop(Vec3Int cell, Test test) const {
    for (int index = TopOf(cell); index >= 0; index = layers_[index].below) {
      if (test(layers_[index].info)) return &layers_[index].info;
    }
    return nullptr;
  }

 private:
  /// In place of the index of a layer.
  static constexpr int kEmpty = -1;
  static constexpr int kOutside = -2;

  struct Layer {
    RoomGridInfo info;
    int below;
  };

  bool Stores(Vec3Int cell) const {
    const glm::uvec3 local = cell - min_;
    return local.x < unsigned(size_.x) && local.y < unsigned(size_.y) && local.z < unsigned(size_.z);
  }
  size_t IndexOf(Vec3Int cell) const {
    const Vec3Int local = cell - min_;
    return (size_t(local.z) * size_.y + local.y) * size_.x + local.x;
  }
  int TopOf(Vec3Int cell) const { return Stores(cell) ? tops_[IndexOf(cell)] : kOutside; }
  void MakeRoomFor(Vec3Int start, Vec3Int end);

  Vec3Int gridCount_{0};
  Vec3Int min_{0};
  Vec3Int size_{0};
  std::vector<int> tops_;  // for each cell of that box, the top of its stack in `layers_`
  std::vector<Layer> layers_;
  std::vector<int> freeLayers_;
};
