/*
 * Answers a drop by trying everything. The constructor sorts the room, without the selection, into
 * a list of items for each cell. `TryDrop` gathers the faces along the pointer's ray and around
 * it, and `Best` puts each through the rules and keeps the one with the lowest score. The
 * selection is shared with the caller: trials move it and put it back, but a drop found by
 * mirroring leaves it mirrored. `cells_` is not refreshed, so a matcher serves one state of the
 * room.
 */
#include "support/plain_drop_matcher.h"

#include <algorithm>
#include <memory_resource>
#include <set>
#include <unordered_set>

#include "engine/core/ordered_map.h"

using namespace Extensions;
using enum AxisDirection;

namespace {

bool IsDecoration(const RoomBody* item) { return item->GetIsSurfaceDecorationConfig(); }

template <class Test>
RoomBody* LastOf(const std::vector<RoomBody*>& stack, Test test) {
  const auto found = std::find_if(stack.rbegin(), stack.rend(), test);
  return found == stack.rend() ? nullptr : *found;
}

// A decoration is stored in its carrier's cell but seen one cell out from it: a rug stored at y =
// -1 shows at y = 0.
Vec3Int Shown(const RoomBody* item, Vec3Int cell) {
  return IsDecoration(item) ? cell + ToVector3Int(Inverse(item->GetPlaceableDirection())) : cell;
}

}  // namespace

PlainDropMatcher::PlainDropMatcher(const ModelRoom& room, Selection& selection)
    : room_(room), selection_(selection), held_(*selection.Held().RoomItem) {
  for (RoomBody* item : room.items) {
    // The selection is left out so that it cannot collide with itself or hide itself.
    if (item->GetIsVirtualItem() || std::ranges::count(selection, item, &SelectedRoomItemInfo::RoomItem) > 0) continue;
    // A decoration has a size of 0 on one axis and would fill no cell without the minimum of one.
    ForEachGridCell(EnsureMinOne(item->GetItemSize()),
                    [&](Vec3Int offset) { cells_[item->GetPositionInRoom() + offset].push_back(item); });
  }
}

// Null means outside the grid and an empty list means a free cell, and callers treat the two
// differently. With a side of 20 the cells run from -1, where the floor and walls are, to 24.
const std::vector<RoomBody*>* PlainDropMatcher::StackAt(Vec3Int cell) const {
  if (const auto found = cells_.find(cell); found != cells_.end()) return &found->second;
  return cell == glm::clamp(cell, Vec3Int(-1), room_.gridCount + 4) ? &emptyStack_ : nullptr;
}

Drop PlainDropMatcher::TryDrop(const TryPlaceRoomItemArgs& args) {
  const Vec3 origin = args.space.PointToRoom(args.MousePosition);
  const Vec3 direction = NormalizedOrZero(args.space.VectorToRoom({0, 0, 1}));
  std::vector<HitInfo> hits;
  CustomPasteUtility::Raycast3D(origin, direction, MagnitudeCeil(room_.gridCount, 6), args.space.GridSize(), hits);
  // Walks over a copy, because appending to `hits` can move its storage.
  for (const HitInfo& hit : std::vector(hits)) {
    ForEachGridCell(Vec3Int(1), Vec3Int(-1),
                    [&](Vec3Int offset) { hits.push_back({hit.Position + offset, hit.Normal, direction}); });
  }
  // A face is named by its middle, in half cells.
  std::pmr::monotonic_buffer_resource memory;
  std::pmr::unordered_set<Vec3Int, CellHash> seenFaces(hits.size(), &memory);
  // Cell 3 seen along +x and cell 4 seen along -x both give 7, so a face reached from either side
  // is tried once.
  std::erase_if(hits, [&](const HitInfo& hit) { return !seenFaces.insert(2 * hit.Position + hit.Normal).second; });

  if (const auto drop = Best(hits, args, args.pivotOffset)) return *drop;
  // Items that do not attach by their bottom get a second try, mirrored, with the pivot mirrored
  // too. The second flip is reached only when that fails as well.
  if (held_.GetPlaceableDirection() != Y_NEG) {
    selection_.FlipSelectedItemsAroundY();
    if (const auto drop = Best(hits, args, {-args.pivotOffset.x, args.pivotOffset.y})) return *drop;
    selection_.FlipSelectedItemsAroundY();
  }
  const Vec3 grip = selection_.Held().RoomItemBeginDragSnapshot.DraggedGridPosition;
  return {args.space.CellOnBasePlane(origin - grip * args.space.GridSize(), direction), {}};
}

std::optional<Drop> PlainDropMatcher::Best(const std::vector<HitInfo>& hits, const TryPlaceRoomItemArgs& args,
                                           Vec2 pivotOffset) {
  const RoomItemBeginDragSnapshot& grip = selection_.Held().RoomItemBeginDragSnapshot;
  std::vector<Drop> valid;
  for (const HitInfo& hit : hits) {
    // A decoration goes into the cell that was hit, anything else into the one in front of the
    // face. A hit on floor cell {5, -1, 5} from above, gripped at {1, 0, 0}, gives {4, 0, 5}, or
    // {4, -1, 5} for a rug.
    const Vec3Int cell = hit.Position + (IsDecoration(&held_) ? Vec3Int(0) : hit.Normal) - grip.DraggedGridPosition;
    const auto isFree = [&](const auto& member) {
      return IsFree(*member.RoomItem, cell + member.GetRuntimeRoomSpacePositionDiff());
    };
    const Placement placement = FacesMatch(ToDirection(-hit.Normal), cell);
    // `CanBeDrawn` stands last because it moves the selection and sorts the whole room, which only
    // candidates that passed the other rules should cost.
    if (placement && std::ranges::all_of(selection_, isFree) && IsVisible(args.space, cell) && CanBeDrawn(cell))
      valid.push_back({cell, placement});
  }
  if (valid.empty()) return std::nullopt;

  return std::ranges::min(valid, {}, [&](const Drop& drop) {
    const Vec2 onScreen = Vec2(args.space.CellToWorld(UnapplyZOffset(drop.cell))) - pivotOffset;
    float score = glm::length(grip.ScreenSpaceDraggedOffset - (Vec2(args.MousePosition) - onScreen));
    // The place where the item already is gets a head start of half a cell's width on the screen,
    // so a small movement does not shift it.
    if (held_.GetIsPlaced() && drop.cell == held_.GetPositionInRoom()) {
      score = std::max(
          0.f, score - glm::length(Vec2(args.space.CellToWorld({0.5f, 0, 0}) - args.space.CellToWorld({0, 0, 0}))));
    }
    // Scores are compared in whole thousandths, so 0.12341 and 0.12339 tie. A tie goes to the cell
    // farther from the origin.
    return std::pair(RoundToInt(score * 1000), -glm::length(Vec3(drop.cell)));
  });
}

// Every cell of the held face needs a carrier behind it, and all of them have to share one
// support. An item across two tables gathers two supports and fails, and so does a face without
// cells, which gathers none.
Placement PlainDropMatcher::FacesMatch(AxisDirection face, Vec3Int position) const {
  std::set<RoomBody*> supports;
  for (const Vec3Int local : held_.GetEffectiveLocalGridPositionsByDirection(face)) {
    const Vec3Int cell = position + local + (IsDecoration(&held_) ? Vec3Int(0) : ToVector3Int(face));
    if (!held_.MatchCondition(local, face, PlacementType::PLACEABLE) || !StackAt(cell)) return {};
    const std::vector<RoomBody*>& stack = *StackAt(cell);
    // Nothing attaches to an empty cell, and a decoration does not go on top of another.
    if (stack.empty() || (IsDecoration(&held_) && IsDecoration(stack.back()))) return {};
    const RoomBody* carrier = LastOf(stack, [&](const RoomBody* item) {
      return !IsDecoration(item) && item->GetRoomSpaceGridRule(cell).HasRuleOn(Inverse(held_.GetPlaceableDirection()));
    });
    if (!carrier || !carrier->GetRoomSpaceGridRule(cell).Contains({Inverse(face), PlacementType::PLACE_TARGET}))
      return {};
    supports.insert(LastOf(stack, std::not_fn(IsDecoration)));
  }
  return supports.size() == 1 ? Placement{true, *supports.begin()} : Placement{};
}

// Items may share cells with decorations but with nothing else, and a cell outside the grid is not
// free.
bool PlainDropMatcher::IsFree(const RoomBody& item, Vec3Int position) const {
  return IsDecoration(&item) || ForEachGridCell(item.GetItemSize(), [&](Vec3Int offset) {
           const auto* stack = StackAt(position + offset);
           return stack && std::ranges::all_of(*stack, IsDecoration);
         });
}

// One ray is enough: it starts at the middle of a face, runs towards the viewer, and counts when
// it leaves the grid without meeting an occupied cell.
bool PlainDropMatcher::IsVisible(const RoomSpace& space, Vec3Int position) const {
  bool isSeen = false;
  for (const RoomBody* part : held_.GetIsVirtualItem() ? held_.GetChildRoomItems() : std::vector{&held_}) {
    for (const AxisDirection face : {X_POS, Y_POS, Z_POS}) {
      for (const Vec3Int local : part->GetAllEffectiveLocalGridPositionsByDirection(face)) {
        const Vec3 start = (Vec3(Shown(part, position + local)) + ToVector3(face) / 2.f) * space.GridSize();
        CustomPasteUtility::Raycast3D(start, space.VectorToRoom({0, 0, -1}), space.GridSize(), [&](const HitInfo& hit) {
          const auto* stack = StackAt(hit.Position);
          isSeen = !stack;
          return stack && stack->empty();
        });
        if (isSeen) return true;
      }
    }
  }
  return false;
}

bool PlainDropMatcher::CanBeDrawn(Vec3Int position) {
  const Drop before{held_.GetPositionInRoom(), {held_.GetIsPlaced(), selection_.Held().PasteTargetIfExisted}};
  // The items in `room_.items` are really moved, so the old place is noted first and restored
  // afterwards. They are marked as placed, since `Sort` passes over those that are not.
  selection_.MoveTo(position, true, nullptr);
  const bool isSound = Sort(room_.items).isSound;
  selection_.MoveTo(before.cell, before.placement.isValid, before.placement.target);
  return isSound;
}

// Compares each pair, records which has to be drawn first, and then sorts topologically from the
// back to the front. On each axis -1 means that `a` lies wholly beyond `b`, 1 that it ends before
// `b` begins, and 0 that they overlap. Higher coordinates are nearer to the viewer.
DrawOrder PlainDropMatcher::Sort(const std::vector<RoomBody*>& items) {
  std::vector<RoomBody*> placed = items;
  std::erase_if(placed, [](const RoomBody* item) { return item->GetIsVirtualItem() || !item->GetIsPlaced(); });
  std::unordered_map<RoomBody*, std::vector<RoomBody*>> successors;
  OrderedMap<RoomBody*, int> inDegrees;
  for (size_t i = 0; i < placed.size(); ++i) {
    for (size_t j = i + 1; j < placed.size(); ++j) {
      RoomBody* a = placed[i];
      RoomBody* b = placed[j];
      const Vec3Int minA = Shown(a, a->GetPositionInRoom());
      const Vec3Int minB = Shown(b, b->GetPositionInRoom());
      std::array<int, 3> signs;
      for (int axis = 0; axis < 3; ++axis) {
        signs[axis] =
            minA[axis] >= minB[axis] + b->GetItemSize()[axis] ? -1 : minA[axis] + a->GetItemSize()[axis] <= minB[axis];
      }
      const auto [least, greatest] = std::ranges::minmax(signs);
      // Two items that overlap on all three axes have no order, so the whole sort gives up.
      if (least == 0 && greatest == 0) return {};
      bool aIsNearer = least == -1;
      if (least == -1 && greatest == 1) {
        // Apart on y and one level axis and meeting on both: the flat one, or else the one behind on the level, first.
        int apart = 0;
        bool meets = true;
        for (int axis = 0; axis < 3; ++axis) {
          apart += signs[axis] != 0;
          if (signs[axis] == -1) meets &= minA[axis] == minB[axis] + b->GetItemSize()[axis];
          if (signs[axis] == 1) meets &= minA[axis] + a->GetItemSize()[axis] == minB[axis];
        }
        if (apart != 2 || signs[1] == 0 || !meets || !a->Row().AssetData || !b->Row().AssetData) continue;
        const bool isFlat = a->GetItemSize().y == 0 || b->GetItemSize().y == 0;
        aIsNearer = signs[isFlat ? 1 : signs[0] != 0 ? 0 : 2] == -1;
      }
      if (aIsNearer) std::swap(a, b);
      successors[a].push_back(b);
      ++inDegrees[b];
      // Enters `a` with a count of 0 if it is new, so that it can serve as a starting point. Items
      // without any constraint never enter the map and are missing from the result.
      inDegrees[a];
    }
  }

  std::vector<RoomBody*> sorted;
  for (const auto& [item, inDegree] : inDegrees) {
    if (inDegree == 0) sorted.push_back(item);
  }
  for (size_t next = 0; next < sorted.size(); ++next) {
    for (RoomBody* successor : successors[sorted[next]]) {
      if (--inDegrees[successor] == 0) sorted.push_back(successor);
    }
  }
  // Items in a cycle never come down to 0 and stay out of `sorted`, which makes the sizes differ.
  return {sorted, sorted.size() == inDegrees.size()};
}
