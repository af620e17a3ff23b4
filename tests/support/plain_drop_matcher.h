#pragma once

#include <unordered_map>

#include "support/model_room.h"

/// Drop matching done in the most direct way, to check `DropMatcher` against and to time it by: the grid is a map of
/// lists, every hit is put to every rule, and each trial sorts the whole room.
class PlainDropMatcher {
 public:
  /// The room's items must stand in the order in which they entered its grid.
  PlainDropMatcher(const ModelRoom& room, Selection& selection);

  Drop TryDrop(const TryPlaceRoomItemArgs& args);
  static DrawOrder Sort(const std::vector<RoomBody*>& items);

 private:
  /// Null outside the grid.
  const std::vector<RoomBody*>* StackAt(Vec3Int cell) const;
  std::optional<Drop> Best(const std::vector<HitInfo>& hits, const TryPlaceRoomItemArgs& args, Vec2 pivotOffset);
  Placement FacesMatch(AxisDirection face, Vec3Int position) const;
  bool IsFree(const RoomBody& item, Vec3Int position) const;
  bool IsVisible(const RoomSpace& space, Vec3Int position) const;
  bool CanBeDrawn(Vec3Int position);

  const ModelRoom& room_;
  Selection& selection_;
  RoomBody& held_;
  std::unordered_map<Vec3Int, std::vector<RoomBody*>, CellHash> cells_;  // those that hold an item
  const std::vector<RoomBody*> emptyStack_;
};
