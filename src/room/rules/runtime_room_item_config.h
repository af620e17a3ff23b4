#pragma once

#include <unordered_map>

#include "room/rules/face_rules.h"

class RoomBody;

/// An item's shape on the grid in one orientation. Its cells are counted from the item's own cell.
struct RuntimeRoomItemConfig {
  /// A list of cells for each `AxisDirection`. That of `NONE` is empty.
  class FaceLists {
   public:
    auto& operator[](AxisDirection face) { return lists_.at(static_cast<size_t>(face)); }
    const auto& operator[](AxisDirection face) const { return lists_.at(static_cast<size_t>(face)); }

   private:
    std::array<std::vector<Vec3Int>, kFaces.size() + 1> lists_;
  };

  /// The rules of a row's faces, in the order of `kFaces`.
  static std::vector<GeneralRuleInfo> GetGeneralPasteRulesConfig(const cfg::mode2::StickerConfig& row);

  RuntimeRoomItemConfig(const cfg::mode2::StickerConfig& row, RoomItemOrientation orientation);

  /// The point of the art that lies on the item's own cell, in shares of its size.
  Vec2 ItemPivot{0};
  Vec3Int ItemSize{0};
  /// The face on which it rests.
  AxisDirection PlaceableDirection = AxisDirection::NONE;
  /// These two take the parts of a composite item into account, so `RoomBody::DeferredInit` fills them.
  Vec3Int AABBSize{0};
  const RoomBody* PlaceableRoomItem = nullptr;
  std::unordered_map<Vec3Int, RuleSet, CellHash> LocalSpacePos2RulesDic;
  FaceLists Direction2GridPositionsDic;
  /// Corners lie between cells, so they run up to the size itself.
  FaceLists Direction2CornerGridPositionsDic;
};
