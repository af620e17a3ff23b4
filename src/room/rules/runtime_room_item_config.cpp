/*
 * Turns a config row and an orientation into an item's shape on the grid: its size, its pivot, and
 * the cells, corners and rules of each face. The constructor first reads everything as the row
 * gives it, then mirrors it all for a flipped item, and only then builds the lists from the final
 * size. The rules per cell come last, because they are spread over the cell lists.
 */
#include "room/rules/runtime_room_item_config.h"

#include <algorithm>

#include "config/vectors.h"

using namespace Extensions;

namespace {

/// The axis across a face, then the two along it.
std::array<int, 3> AxesOf(AxisDirection face) {
  const Vec3Int normal = ToVector3Int(face);
  if (normal.x != 0) return {0, 1, 2};
  return normal.y != 0 ? std::array{1, 0, 2} : std::array{2, 0, 1};
}

std::vector<Vec3Int> CalculateDirection2Positions(Vec3Int size, AxisDirection face) {
  const auto [across, outer, inner] = AxesOf(face);
  std::vector<Vec3Int> cells;
  Vec3Int cell(0);
  // Cells count from 0, so a positive face lies on the last layer: a size of 3 gives layer 2. A
  // negative face stays on layer 0.
  if (ToVector3Int(face)[across] > 0) cell[across] = size[across] - 1;
  for (cell[outer] = 0; cell[outer] < size[outer]; ++cell[outer]) {
    for (cell[inner] = 0; cell[inner] < size[inner]; ++cell[inner]) cells.push_back(cell);
  }
  return cells;
}

/// Anticlockwise as seen from outside, from the corner nearest to the origin.
std::vector<Vec3Int> CornersOf(Vec3Int size, AxisDirection face) {
  const int across = AxesOf(face)[0];
  const bool facesAway = ToVector3Int(face)[across] > 0;
  const auto edge = [&](int axis) {
    Vec3Int vector(0);
    // Callers add 1 or 2 to the axis, so it can pass 2 and wraps: 2 + 2 gives axis 1.
    vector[axis % 3] = size[axis % 3];
    return vector;
  };
  const Vec3Int start = facesAway ? edge(across) : Vec3Int(0);
  const Vec3Int first = edge(across + (facesAway ? 1 : 2));
  const Vec3Int second = edge(across + (facesAway ? 2 : 1));
  // A size of (2, 3, 1) seen from positive x gives (2,0,0), (2,3,0), (2,3,1), (2,0,1). The
  // opposite face swaps the two edges, which keeps the turn anticlockwise from its own side.
  return {start, start + first, start + first + second, start + second};
}

AxisDirection CalculatePlaceableDirection(const std::vector<GeneralRuleInfo>& rules) {
  const auto resting = std::ranges::find(rules, PlacementType::PLACEABLE, &GeneralRuleInfo::ItemPasteRule);
  return resting == rules.end() ? AxisDirection::NONE : resting->Direction;
}

}  // namespace

std::vector<GeneralRuleInfo> RuntimeRoomItemConfig::GetGeneralPasteRulesConfig(const cfg::mode2::StickerConfig& row) {
  std::vector<GeneralRuleInfo> rules;
  if (!row.ItemData) return rules;
  const auto& faces = row.ItemData->PlacementRule;
  const std::array types{faces.XNeg, faces.XPos, faces.YNeg, faces.YPos, faces.ZNeg, faces.ZPos};
  for (size_t i = 0; i < kFaces.size(); ++i) {
    // The index pairs a type with its face, so the array above must keep the order of `kFaces`.
    if (types[i] != PlacementType::NONE) rules.push_back({kFaces[i], types[i]});
  }
  return rules;
}

RuntimeRoomItemConfig::RuntimeRoomItemConfig(const cfg::mode2::StickerConfig& row, RoomItemOrientation orientation) {
  std::vector<GeneralRuleInfo> rules = GetGeneralPasteRulesConfig(row);
  if (row.AssetData) ItemPivot = ToEngineVector2(row.AssetData->PivotPos);
  if (row.ItemData) ItemSize = ToEngineVector3Int(row.ItemData->Size);
  PlaceableDirection = CalculatePlaceableDirection(rules);
  if (orientation == RoomItemOrientation::FlipAroundY) {
    PlaceableDirection = FlipAroundY(PlaceableDirection);
    ItemPivot = FlipAroundY(ItemPivot);
    ItemSize = FlipAroundY(ItemSize);
    // The rules must turn with the size, since their directions pick the cell lists below.
    for (GeneralRuleInfo& rule : rules) rule.Direction = FlipAroundY(rule.Direction);
  }

  for (const AxisDirection face : kFaces) {
    Direction2GridPositionsDic[face] = CalculateDirection2Positions(ItemSize, face);
    Direction2CornerGridPositionsDic[face] = CornersOf(ItemSize, face);
  }
  for (const GeneralRuleInfo rule : rules) {
    // A cell where ruled faces meet is given the rule of each of them; a cell on no ruled face
    // gets no entry.
    for (const Vec3Int cell : Direction2GridPositionsDic[rule.Direction]) LocalSpacePos2RulesDic[cell].Add(rule);
  }
}
