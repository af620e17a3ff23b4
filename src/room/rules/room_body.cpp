/*
 * Holds an item's shape in both orientations and lets the root of a composite item answer through
 * its parts. The rows of the root and its parts come first, then AdoptParts, then DeferredInit,
 * which gathers the bounds and the resting part from the parts. A root places its parts in
 * SetPositionInRoom by the orientation that it has at that moment, so the orientation has to be
 * set before the position.
 */
#include "room/rules/room_body.h"

#include <algorithm>
#include <stdexcept>

#include "config/vectors.h"

using namespace Extensions;

// The parts of an item that leaves the room do not all go in the same frame.
RoomBody::~RoomBody() {
  // Root and parts may go in any order, since each side removes the other's pointer to it. A root
  // whose last part has gone no longer counts as virtual.
  if (_parentRoomItem) std::erase(_parentRoomItem->_childRoomItems, this);
  for (RoomBody* part : _childRoomItems) part->_parentRoomItem = nullptr;
}

void RoomBody::InitializeRuntimeRoomItemConfig(const cfg::mode2::StickerConfig& row) {
  _row = &row;
  // Shape() uses the orientation's value as the index, so the order of these entries must match
  // the enum. Clearing also drops what DeferredInit filled in, which then has to run again.
  _orientation2ConfigDic.clear();
  _orientation2ConfigDic.emplace_back(row, RoomItemOrientation::Normal);
  _orientation2ConfigDic.emplace_back(row, RoomItemOrientation::FlipAroundY);
}

// The root does not own its parts: its destructor unlinks them but deletes none.
void RoomBody::AdoptParts(std::vector<RoomBody*> parts) {
  _childRoomItems = std::move(parts);
  for (RoomBody* part : _childRoomItems) part->_parentRoomItem = this;
}

Vec3Int RoomBody::CalculateAABBSize() const {
  Vec3Int bounds = GetIsVirtualItem() ? Vec3Int(0) : GetItemSizeConfig();
  for (const RoomBody* part : _childRoomItems)
    bounds = glm::max(bounds, part->ConfiguredOffset() + part->GetItemSizeConfig());
  return bounds;
}

void RoomBody::DeferredInit() {
  const RoomBody* resting = GetIsVirtualItem() ? nullptr : this;
  for (const RoomBody* part : _childRoomItems) {
    // The first part with a resting direction wins, so the order of the parts matters. When none
    // has one, the pointer stays null, and GetPlaceableDirection then answers NONE.
    if (!resting && part->GetPlaceableDirection() != AxisDirection::NONE) resting = part;
  }
  _orientation2ConfigDic.front().AABBSize = CalculateAABBSize();
  _orientation2ConfigDic.back().AABBSize = FlipAroundY(_orientation2ConfigDic.front().AABBSize);
  for (RuntimeRoomItemConfig& config : _orientation2ConfigDic) config.PlaceableRoomItem = resting;
}

bool RoomBody::GetIsSurfaceDecorationConfig() const {
  using enum cfg::mode2::StickerItemType;
  return _row->MetaData && (_row->MetaData->ItemType == FLAT || _row->MetaData->ItemType == FLAT_TOP);
}

Vec3Int RoomBody::ConfiguredOffset() const {
  const auto& parts = RootRow().Children;
  // The search goes by id, so if a row lists the same id twice, the first entry gives the position
  // for both.
  const auto entry = std::ranges::find(parts, GetStickerIdConfig(), &cfg::mode2::StickerWithPosition::StickerId);
  if (entry == parts.end()) throw std::out_of_range(GetStickerIdConfig() + " is no part of " + RootRow().StickerId);
  return ToEngineVector3Int(entry->Position);
}

Vec3Int RoomBody::OffsetOf(const RoomBody& part) const {
  const Vec3Int offset = part.ConfiguredOffset();
  // The root's orientation decides here, not that of the part.
  return GetOrientation() == RoomItemOrientation::Normal ? offset : FlipAroundY(offset);
}

void RoomBody::SetPositionInRoom(Vec3Int cell) {
  _positionInRoom = cell;
  // A root put at (4, 0, 2) unflipped, with a part at offset (1, 0, 0), sends that part to (5, 0,
  // 2).
  for (RoomBody* part : _childRoomItems) part->_positionInRoom = cell + OffsetOf(*part);
}

AxisDirection RoomBody::GetPlaceableDirection() const {
  if (!GetIsVirtualItem()) return Shape().PlaceableDirection;
  return Shape().PlaceableRoomItem ? Shape().PlaceableRoomItem->GetPlaceableDirection() : AxisDirection::NONE;
}

Vec3Int RoomBody::LiftOffSurface() const {
  // The resting direction points into the surface, hence the minus: a rug that rests along (0, -1,
  // 0) is lifted by (0, 1, 0).
  return GetIsSurfaceDecorationConfig() ? -ToVector3Int(GetPlaceableDirection()) : Vec3Int(0);
}

// The result refers into the stored shapes, so it does not follow a later flip and must not be
// kept across a new initialization.
const std::vector<Vec3Int>& RoomBody::EffectiveList(FaceLists RuntimeRoomItemConfig::* lists,
                                                    AxisDirection face) const {
  if (!GetIsVirtualItem()) return (Shape().*lists)[face];
  // Only the first cell of a list is measured, so the list must not be empty. For a face along (0,
  // 1, 0), lists that begin at (0, 2, 0) and (0, 0, 0) have depths 2 and 0.
  const auto depth = [face](const std::vector<Vec3Int>& list) { return glm::dot(ToVector3(face), Vec3(list.front())); };
  const auto* chosen = &(Shape().*lists)[AxisDirection::NONE];
  for (const RoomBody* part : _childRoomItems) {
    const auto& list = (part->Shape().*lists)[face];
    // The smallest depth wins, and on a tie the earlier part stays.
    if (!list.empty() && (chosen->empty() || depth(list) < depth(*chosen))) chosen = &list;
  }
  return *chosen;
}

const std::vector<Vec3Int>& RoomBody::GetEffectiveLocalGridPositionsByDirection(AxisDirection face) const {
  return EffectiveList(&RuntimeRoomItemConfig::Direction2GridPositionsDic, face);
}

const std::vector<Vec3Int>& RoomBody::GetLocalSpaceCornerGridPositionsByDirection(AxisDirection face) const {
  return EffectiveList(&RuntimeRoomItemConfig::Direction2CornerGridPositionsDic, face);
}

std::vector<Vec3Int> RoomBody::GetAllEffectiveLocalGridPositionsByDirection(AxisDirection face) const {
  if (!GetIsVirtualItem()) return GetLocalSpaceGridPositionsByDirection(face);
  std::vector<Vec3Int> cells;
  for (const RoomBody* part : _childRoomItems) {
    const auto& list = part->GetLocalSpaceGridPositionsByDirection(face);
    // Nothing is merged: a cell that two parts both list appears twice.
    cells.insert(cells.end(), list.begin(), list.end());
  }
  return cells;
}

std::vector<Vec3Int> RoomBody::PlaceableCornersGridPosition() const {
  const RoomBody* resting = GetIsVirtualItem() ? Shape().PlaceableRoomItem : this;
  if (!resting) throw std::logic_error(GetStickerIdConfig() + " has no part to rest on");
  // This is a copy, because the loop below shifts the corners into the room while the shape's own
  // list must stay local.
  std::vector<Vec3Int> corners = resting->GetLocalSpaceCornerGridPositionsByDirection(resting->GetPlaceableDirection());
  for (Vec3Int& corner : corners) corner += _positionInRoom;
  return corners;
}

bool RoomBody::MatchCondition(Vec3Int localCell, AxisDirection face, PlacementType type) const {
  if (!GetIsVirtualItem()) return RulesAt(localCell).Contains({face, type});
  return std::ranges::any_of(_childRoomItems, [&](const RoomBody* part) {
    // The cell arrives counted from the root, and each part wants it counted from itself: with a
    // part at (2, 0, 0), cell (3, 0, 0) becomes (1, 0, 0).
    return part->MatchCondition(localCell - OffsetOf(*part), face, type);
  });
}

RuleSet RoomBody::RulesAt(Vec3Int localCell) const {
  const auto& rules = GetLocalSpacePos2RulesDic();
  const auto entry = rules.find(localCell);
  // A cell without an entry gets a default rule set and is no error.
  return entry == rules.end() ? RuleSet() : entry->second;
}
