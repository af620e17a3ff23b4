#pragma once

#include <vector>

#include "room/rules/room_dependencies.h"

/// An item as it was when it was selected.
struct RoomItemSelectedSnapshot {
  Vec3Int PositionInRoom{0};
  ::RoomItemOrientation RoomItemOrientation{};
  bool IsInCorrectPosition = false;
  /// Its cell, counted from that of the held item.
  Vec3Int RoomSpaceLocalPosition{0};
  /// What the held item rested on.
  RoomBody* ParentRoomItemOnSelected = nullptr;
};

/// How the pointer took hold of an item.
struct RoomItemBeginDragSnapshot {
  /// The cell under the pointer, counted from that of the item. It can lie far outside the item.
  Vec3Int DraggedGridPosition{0};
  /// From the item's origin to the pointer.
  Vec2 ScreenSpaceDraggedOffset{0};
  /// From the pointer to the item's node.
  Vec3 WorldSpaceDragOffset{0};
  ::RoomItemOrientation RoomItemOrientation{};
};

struct SelectedRoomItemInfo {
  /// Its cell, counted from that of the held item, as the selection is turned now.
  Vec3Int GetRuntimeRoomSpacePositionDiff() const;

  RoomBody* RoomItem = nullptr;
  ::RoomItemSelectedSnapshot RoomItemSelectedSnapshot;
  ::RoomItemBeginDragSnapshot RoomItemBeginDragSnapshot{};
  /// For the held item: what it would rest on where it is now.
  RoomBody* PasteTargetIfExisted = nullptr;
};

/// The item in the player's hand with all that rests on it, which move and flip as one.
class Selection {
 public:
  Selection(RoomBody& held, const RoomDependencies& dependencies);

  SelectedRoomItemInfo& Held() { return members_.front(); }
  const SelectedRoomItemInfo& Held() const { return members_.front(); }
  /// The held item comes first, and a composite item before its parts.
  auto begin() { return members_.begin(); }
  auto end() { return members_.end(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

  /// Only turns them. `MoveTo` then brings each to its mirrored cell.
  void FlipSelectedItemsAroundY();
  /// Puts the held item at the cell and the others around it.
  void MoveTo(Vec3Int cell, bool isPlaced, RoomBody* target);
  /// Undoes the flips that the drag has made.
  void RestoreOrientationOfBeginDrag();
  /// Back to how all was when it was selected.
  void Restore();

 private:
  std::vector<SelectedRoomItemInfo> members_;
};
