#pragma once

#include <span>
#include <vector>

#include "room/rules/selection.h"

// Items are flat pictures, so each must be drawn after all those that lie behind it. There is no such order when two
// boxes reach into each other, or when several cover one another in a ring.

struct DrawOrder {
  /// From back to front. Items that lie neither before nor behind any other are left out. Boxes that reach into each
  /// other leave it empty, and a ring ends it early.
  std::vector<RoomBody*> sortedItems;
  bool isSound = false;
};

/// Sorts those that are placed and have cells of their own.
DrawOrder CheckCanResort(std::span<RoomBody* const> items);

/// For ordering items by how much their pictures overlap. The game orders them by their boxes instead.
struct RoomItemEdgeInfo {
  RoomBody* From = nullptr;
  RoomBody* To = nullptr;
  int OverlapArea = 0;
};
struct RoomItemSortNode {
  RoomBody* Instance = nullptr;
  RoomItemDependencyInfo* Parent = nullptr;
  std::vector<RoomItemDependencyInfo*> Childs{};
};
struct RoomItemSortInfo {
  RoomBody* RoomItem = nullptr;
  int OverlapArea = 0;
};

/// The space that an item takes in the draw order.
struct DrawBox {
  DrawBox(const RoomBody& item, Vec3Int position)
      : min(position + item.LiftOffSurface()),
        max(min + item.GetItemSize()),
        isDrawn(item.Row().AssetData.has_value()) {}

  Vec3Int min;
  Vec3Int max;
  /// False for the floor and the walls, which have no picture.
  bool isDrawn;
};

/// Tells for one cell after another whether a room would still have a draw order with the selection there.
///
/// The items that stay are compared once, beforehand, so a new ring could only run through the selection.
class DrawOrderTrial {
 public:
  /// `items` are all of the room. While this lasts, only the selected ones may change.
  DrawOrderTrial(std::span<RoomBody* const> items, const Selection& selection);

  /// With the held item at the cell.
  bool IsPlacementAcyclicOrderingSatisfied(Vec3Int cell);

 private:
  enum class Visit : char { NotYet, UnderWay, Done };
  struct Entry {
    DrawBox box;
    /// Null for an item that stays.
    const SelectedRoomItemInfo* selected;
    /// The entries to be drawn after it. The first `lastingCount` are relations among items that stay.
    std::vector<int> later{};
    size_t lastingCount = 0;
  };

  /// False when the two boxes reach into each other.
  bool Link(int first, int second);
  bool FindsRing(int index);

  std::vector<Entry> entries_;
  std::vector<int> moving_;
  std::vector<Visit> visits_;
  bool othersAreSound_ = true;
};
