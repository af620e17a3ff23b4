#pragma once

#include "room/rules/room_grid.h"
#include "room/rules/room_space.h"

// The rules that judge one item at one cell. They expect an item that is on the move to be out of the grid.

/// A rule's answer, with the item that would carry the one in question.
struct Placement {
  bool isValid = false;
  RoomBody* target = nullptr;

  explicit operator bool() const { return isValid; }
  bool operator==(const Placement&) const = default;
};

/// From a cell of an item's face to the cell of its support that it touches.
inline Vec3Int StepToSupport(const RoomBody& item, AxisDirection face) {
  return item.GetIsSurfaceDecorationConfig() ? Vec3Int(0) : Extensions::ToVector3Int(face);
}

/// The whole face must rest on a carrying face of one other item. Decorations do not lie on each other.
Placement IsPlacementConfigSatisfied(const RoomGrid& grid, AxisDirection face, const RoomBody& item, Vec3Int position);
/// Its cells must be in the grid and hold nothing but decorations. A decoration itself never collides.
bool IsPlacementCollisionSatisfied(const RoomGrid& grid, const RoomBody& item, Vec3Int position);
/// The player must be able to see some cell of its top or its two front faces.
bool IsPlacementVisibilitySatisfied(const RoomGrid& grid, const RoomSpace& space, const RoomBody& item,
                                    Vec3Int position);
