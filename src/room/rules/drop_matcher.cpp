#include "room/rules/drop_matcher.h"

#include <algorithm>

#include "engine/core/log.h"

using namespace Extensions;

namespace {

/// How far the line of sight is followed, in diagonals of the room.
constexpr float kRayLength = 6;
/// A hit also proposes the cells up to so many behind it on each axis, so that the pointer need not be exact.
constexpr int SnapThreshold = 1;
/// In cells: how much nearer another cell must be before the item leaves its own.
constexpr float ChangeGridThreshold = 0.5f;
/// Scores are compared to a thousandth of a screen unit.
constexpr float kScoreSteps = 1000;

AxisDirection FaceTowards(const HitInfo& hit) { return ToDirection(-hit.Normal); }

void LogFloorCandidate(const RoomBody& item, const HitInfo& hit, Vec3Int cell, Placement placement) {
  constexpr const char* kFaceNames[] = {"NONE", "X_NEG", "X_POS", "Y_NEG", "Y_POS", "Z_NEG", "Z_POS"};
  const auto text = [](Vec3Int v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); };
  Log::Info("[Place y=0] sticker={0} hitPos={1} normal={2} placeDir={3} tryItemPos={4} match={5} target={6}",
            item.GetStickerIdConfig(), text(hit.Position), text(hit.Normal),
            kFaceNames[static_cast<int>(FaceTowards(hit))], text(cell), placement.isValid,
            placement.target ? placement.target->GetStickerIdConfig() : "<null>");
}

}  // namespace

void DropMatcher::TryMatchAndPlaceRoomItem(const TryPlaceRoomItemArgs& args) {
  const RoomSpace& space = args.space;
  const Vec3 origin = space.PointToRoom(args.MousePosition);
  const Vec3 direction = NormalizedOrZero(space.VectorToRoom(RoomSpace::kForward));
  CustomPasteUtility::Raycast3D(origin, direction, MagnitudeCeil(grid_.GridCount(), kRayLength), space.GridSize(),
                                rayHits_);

  std::optional<PlaceableInfo> best = CheckRoomItemPlacementValid(args, args.pivotOffset);
  if (!best && Held().GetPlaceableDirection() != AxisDirection::Y_NEG) {
    selection_.FlipSelectedItemsAroundY();
    best = CheckRoomItemPlacementValid(args, args.pivotOffset * Vec2(-1, 1));
    if (!best) selection_.FlipSelectedItemsAroundY();
  }

  if (best) {
    if (args.MatchPlaceConditionCallback)
      args.MatchPlaceConditionCallback(best->PlaceableRoomItemPos, best->PasteTargetIfExisted);
  } else if (args.MisMatchPlaceConditionCallback) {
    const Vec3 grip = Vec3(Grip().DraggedGridPosition) * space.GridSize();
    args.MisMatchPlaceConditionCallback(space.CellOnBasePlane(origin - grip, direction));
  }
}

// A score is cheap and the rules are not, so the candidates are ranked first and judged only until one passes.
std::optional<PlaceableInfo> DropMatcher::CheckRoomItemPlacementValid(const TryPlaceRoomItemArgs& args,
                                                                      Vec2 pivotOffset) {
  CollectPromisingHits();
  candidates_.clear();
  for (const HitInfo& hit : promisingHits_) {
    const Vec3Int cell = CellProposedBy(hit);
    if (cell.y == 0) {
      const Placement placement = MatchAllPlaceCondition(args.space, FaceTowards(hit), cell);
      LogFloorCandidate(Held(), hit, cell, placement);
      if (!placement) continue;
    }
    candidates_.push_back(
        {hit,
         cell,
         {RoundToInt(Score(args, pivotOffset, cell) * kScoreSteps), -glm::length(Vec3(cell)), candidates_.size()}});
  }

  std::ranges::sort(candidates_, {}, &Candidate::rank);
  for (const auto& [hit, cell, rank] : candidates_) {
    if (const Placement placement = MatchAllPlaceCondition(args.space, FaceTowards(hit), cell)) {
      return PlaceableInfo{cell, hit.Position, placement.target};
    }
  }
  return std::nullopt;
}

// Nearly all of the line of sight runs through the air. One look at the grid sorts such hits out, except for those at
// the height of the floor, which are all logged.
void DropMatcher::CollectPromisingHits() {
  // For each face that the item can rest on: from its cell to the cell that would have to carry the face's first cell.
  std::array<std::optional<Vec3Int>, kFaces.size() + 1> probes;
  for (const AxisDirection face : kFaces) {
    const auto& cells = Held().GetEffectiveLocalGridPositionsByDirection(face);
    if (cells.empty() || !Held().MatchCondition(cells.front(), face, PlacementType::PLACEABLE)) continue;
    probes[static_cast<size_t>(face)] = StepToSupport(Held(), face) + cells.front();
  }

  promisingHits_.clear();
  const auto collect = [&](Vec3Int firstShift) {
    for (const HitInfo& hit : rayHits_) {
      const Vec3Int proposed = CellProposedBy(hit);
      const std::optional<Vec3Int>& probe = probes[static_cast<size_t>(FaceTowards(hit))];
      ForEachGridCell(Vec3Int(1), firstShift, [&](Vec3Int shift) {
        const Vec3Int cell = proposed + shift;
        if (cell.y == 0 || (probe && grid_.HoldsItem(cell + *probe))) {
          promisingHits_.push_back({hit.Position + shift, hit.Normal, hit.EnterDirection});
        }
      });
    }
  };
  collect(Vec3Int(0));
  collect(Vec3Int(-SnapThreshold));
  DistinctWithoutGC(promisingHits_);
}

Vec3Int DropMatcher::CellProposedBy(const HitInfo& hit) const {
  const Vec3Int grabbed = Held().GetIsSurfaceDecorationConfig() ? hit.Position : hit.Position + hit.Normal;
  return grabbed - Grip().DraggedGridPosition;
}

float DropMatcher::Score(const TryPlaceRoomItemArgs& args, Vec2 pivotOffset, Vec3Int cell) const {
  const RoomSpace& space = args.space;
  const Vec2 onScreen = Vec2(space.CellToWorld(UnapplyZOffset(cell))) - pivotOffset;
  const float distance = glm::length(Grip().ScreenSpaceDraggedOffset - (Vec2(args.MousePosition) - onScreen));
  if (!Held().GetIsPlaced() || cell != Held().GetPositionInRoom()) return distance;
  const Vec2 reluctance = space.CellToWorld({ChangeGridThreshold, 0, 0}) - space.CellToWorld(Vec3(0));
  return std::max(distance - glm::length(reluctance), 0.f);
}

Placement DropMatcher::MatchAllPlaceCondition(const RoomSpace& space, AxisDirection face, Vec3Int cell) {
  const auto isFree = [&](const SelectedRoomItemInfo& member) {
    return IsPlacementCollisionSatisfied(grid_, *member.RoomItem, cell + member.GetRuntimeRoomSpacePositionDiff());
  };
  Placement placement = IsPlacementConfigSatisfied(grid_, face, Held(), cell);
  placement.isValid = placement && IsGuideConditionSatisfied(cell) && std::ranges::all_of(selection_, isFree) &&
                      drawOrder_.IsPlacementAcyclicOrderingSatisfied(cell) &&
                      IsPlacementVisibilitySatisfied(grid_, space, Held(), cell);
  return placement;
}
