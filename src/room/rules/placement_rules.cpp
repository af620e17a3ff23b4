/*
 * Judges one item at one proposed cell by three separate tests, all of which only read the grid.
 * The position is passed in and not taken from the item, so a spot can be tried before the item is
 * moved there. The first test also finds the item that would carry this one, and the last follows
 * rays from the item's faces towards the viewer.
 */
#include "room/rules/placement_rules.h"

#include <algorithm>

using namespace Extensions;

namespace {

bool IsSolid(const RoomGridInfo& entry) { return !entry.IsSurfaceDecorationItem(); }

// The ray ends at the first cell that holds an item, decorations included, or at the first cell
// outside the grid. Only the former counts as blocked.
bool LeavesGridUnblocked(const RoomGrid& grid, Vec3 origin, Vec3 direction, float gridSize) {
  bool isBlocked = false;
  CustomPasteUtility::Raycast3D(origin, direction, gridSize, [&](const HitInfo& hit) {
    isBlocked = grid.HoldsItem(hit.Position);
    return !isBlocked && grid.Contains(hit.Position);
  });
  return !isBlocked;
}

}  // namespace

Placement IsPlacementConfigSatisfied(const RoomGrid& grid, AxisDirection face, const RoomBody& item, Vec3Int position) {
  const AxisDirection receiver = Inverse(face);
  const AxisDirection ownReceiver = Inverse(item.GetPlaceableDirection());
  const Vec3Int start = position + StepToSupport(item, face);

  Placement placement;
  for (const Vec3Int local : item.GetEffectiveLocalGridPositionsByDirection(face)) {
    const Vec3Int cell = start + local;
    // The carrier is sought by the item's own resting direction, but it must then accept the face
    // that was asked about, which may be another one.
    const auto* carrier =
        grid.FindTop(cell, [&](const auto& entry) { return entry.IsConditionCheckableItem(ownReceiver); });
    if (!carrier || carrier->Instance == &item || !carrier->MatchCondition(cell, receiver, PlacementType::PLACE_TARGET))
      return {};
    if (!item.MatchCondition(local, face, PlacementType::PLACEABLE)) return {};

    if (item.GetIsSurfaceDecorationConfig()) {
      // Neither this search nor the one for the support can come back null, because the carrier
      // found above is itself an entry that is no decoration.
      const RoomGridInfo* top = grid.FindTop(cell, [](const auto&) { return true; });
      if (top->IsSurfaceDecorationItem() && top->Instance != &item) return {};
    }
    RoomBody* support = grid.FindTop(cell, IsSolid)->Instance;
    // The first cell sets the target and each later one must agree, so a table that straddles two
    // items is refused. A face without cells leaves the placement invalid.
    if (placement && support != placement.target) return {};
    placement = {true, support};
  }
  return placement;
}

bool IsPlacementCollisionSatisfied(const RoomGrid& grid, const RoomBody& item, Vec3Int position) {
  if (item.GetIsSurfaceDecorationConfig()) return true;
  return ForEachGridCell(position + item.GetItemSize(), position, [&](Vec3Int cell) {
    const RoomGridInfo* solid = grid.FindTop(cell, IsSolid);
    return solid ? solid->Instance == &item : grid.Contains(cell);
  });
}

bool IsPlacementVisibilitySatisfied(const RoomGrid& grid, const RoomSpace& space, const RoomBody& item,
                                    Vec3Int position) {
  // With the room's tilt this is about (0.58, 0.57, 0.58). All three parts are positive, so just
  // the three positive faces can be turned to the viewer.
  const Vec3 towardsViewer = space.VectorToRoom(-RoomSpace::kForward);
  const auto isSeen = [&](const RoomBody* part) {
    const Vec3Int start = position + part->LiftOffSurface();
    for (const AxisDirection face : {AxisDirection::X_POS, AxisDirection::Y_POS, AxisDirection::Z_POS}) {
      for (const Vec3Int local : part->GetLocalSpaceGridPositionsByDirection(face)) {
        // Half a cell along the face stays within the starting cell, which the ray does not
        // report, so that cell cannot block its own view.
        const Vec3 point = (Vec3(start + local) + ToVector3(face) / 2.f) * space.GridSize();
        if (LeavesGridUnblocked(grid, point, towardsViewer, space.GridSize())) return true;
      }
    }
    return false;
  };
  return item.GetIsVirtualItem() ? std::ranges::any_of(item.GetChildRoomItems(), isSeen) : isSeen(&item);
}
