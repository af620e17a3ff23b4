/*
 * Builds rooms from configuration rows made in code: each `Add` makes a row, then a body that
 * reads it, and then settles the body in the dependencies and the grid. `Furnish` guesses items at
 * random and asks the placement rules before adding one. `Lift` and `PutDown` take a selection out
 * of the grid and dependencies and put it back, and have to be used as a pair. Free `TryDrop`
 * turns the matcher's callbacks into a return value.
 */
#include "support/model_room.h"

#include <algorithm>

#include "engine/scene/screen.h"

using namespace cfg::mode2;
using enum PlacementType;

// The shells fill the layers at -1, so the free cells start at 0: with a side of 20 the floor is
// 20x1x20 at y = -1. The floor has to be added first, because `Floor` returns the first item.
ModelRoom::ModelRoom(int side) : gridCount(side) {
  grid.InitializeRoomSpace(gridCount, {});
  Add({Shell, {side, 1, side}, {0, -1, 0}});
  Add({Shell, {1, side, side}, {-1, 0, 0}});
  Add({Shell, {side, side, 1}, {0, 0, -1}});
}

// The returned reference stays good while more rows are added, since a deque does not move its
// elements when it grows at the end. Bodies and `ParentId_Ref` rely on that.
StickerConfig& ModelRoom::NewRow(const Piece& piece) {
  const auto [kind, size, cell] = piece;
  StickerConfig& row = rows_.emplace_back();
  row.StickerId = "1-" + std::to_string(rows_.size());
  row.MetaData.emplace().ItemType = kind == Rug || kind == Poster ? StickerItemType::FLAT : StickerItemType::NORMAL;
  row.ItemData.emplace().Size = {size.x, size.y, size.z};
  StickerPlacementConfig& faces = row.ItemData->PlacementRule;
  // Only the floor and the walls have no picture.
  if (kind != Shell) row.AssetData.emplace().AssetId = row.StickerId;
  // The axis on which a shell is one cell thick picks the face that carries things: {20, 1, 20} is
  // a floor and gets `YPos`.
  if (kind == Shell) {
    (size.x == 1 ? faces.XPos : size.y == 1 ? faces.YPos : faces.ZPos) = PLACE_TARGET;
  } else {
    (kind == Shelf || kind == Poster ? faces.XNeg : faces.YNeg) = PLACEABLE;
    if (kind == Table || kind == Shelf) faces.YPos = PLACE_TARGET;
  }
  return row;
}

RoomBody& ModelRoom::NewBody(const StickerConfig& row) {
  RoomBody& body = *items.emplace_back(&bodies_.emplace_back());
  body.InitializeRuntimeRoomItemConfig(row);
  body.DeferredInit();
  return body;
}

RoomBody& ModelRoom::Settle(RoomBody& root, Vec3Int cell) {
  root.SetPositionInRoom(cell);
  // Only the target of the answer is used, not whether the rules hold. The look-up comes before
  // the item enters the grid, so it sees only what was there already.
  dependencies.AddRoomItemDependency(IsPlacementConfigSatisfied(grid, root.GetPlaceableDirection(), root, cell).target,
                                     &root);
  for (RoomBody* body : dependencies.GetRoomItemsWithDependency(root)) grid.AddRoomItemToGrid(*body);
  return root;
}

RoomBody& ModelRoom::Add(const Piece& piece) { return Settle(NewBody(NewRow(piece)), piece.cell); }

RoomBody& ModelRoom::Add(Vec3Int cell, const std::vector<Piece>& parts) {
  StickerConfig& rootRow = NewRow({Thing, Vec3Int(0)});
  RoomBody& root = NewBody(rootRow);
  std::vector<RoomBody*> bodies;
  for (const Piece& part : parts) {
    StickerConfig& row = NewRow(part);
    row.ParentId = rootRow.StickerId;
    row.ParentId_Ref = &rootRow;
    StickerWithPosition& entry = rootRow.Children.emplace_back();
    entry.StickerId = row.StickerId;
    entry.Position = {part.cell.x, part.cell.y, part.cell.z};
    // The parts have to depend on the root before `Settle` runs, which finds through the
    // dependencies what it puts in the grid.
    dependencies.AddRoomItemDependency(&root, bodies.emplace_back(&NewBody(row)));
  }
  root.AdoptParts(bodies);
  root.DeferredInit();
  return Settle(root, cell);
}

void ModelRoom::Furnish(std::mt19937& random, int itemCount) {
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const int longest = std::max(gridCount.x / 6, 3);
  // The floor and walls count towards `itemCount`, and a chair adds three items at once, so the
  // room can end up slightly over it. The limit on tries ends the loop in a room too full to reach
  // it.
  for (int tries = 0; std::ssize(items) < itemCount && tries < 100 * itemCount; ++tries) {
    const auto kind = static_cast<Kind>(below(Shell));
    Vec3Int size{1 + below(longest), 1 + below(longest), 1 + below(longest)};
    Vec3Int cell{below(gridCount.x), 0, below(gridCount.z)};
    if (kind == Shelf || kind == Poster) {
      cell = {0, below(gridCount.y), cell.z};
    } else if (const RoomBody& carrier = *items[below(items.size())]; below(2) == 0) {
      // Half of the items that do not hang on a wall start on top of a random one, up to two cells
      // aside. On the floor this gives y = -1 + 1 = 0.
      cell = carrier.GetPositionInRoom() + Vec3Int(below(3), carrier.GetItemSize().y, below(3));
    }
    // A rug is flat on axis 1 and a poster on axis 0. Both move back one cell into the layer of
    // their carrier, so a rug on the floor is stored at y = -1.
    if (const int flatAxis = kind == Rug; kind == Rug || kind == Poster) {
      size[flatAxis] = 0;
      --cell[flatAxis];
    }

    const bool isChair = kind == Table && below(3) == 0;
    RoomBody probe;
    // A chair is tried as one solid box around both parts: a seat of {3, 1, 2} with a back of {1,
    // 2, 2} is tested as {3, 3, 2}.
    probe.InitializeRuntimeRoomItemConfig(NewRow({kind, size + Vec3Int(0, isChair ? 2 : 0, 0)}));
    probe.SetPositionInRoom(cell);
    if (!IsPlacementConfigSatisfied(grid, probe.GetPlaceableDirection(), probe, cell) ||
        !IsPlacementCollisionSatisfied(grid, probe, cell))
      continue;
    // The probe lives only for this try, so it goes into a copy of the list and never into
    // `items`.
    std::vector<RoomBody*> trial = items;
    trial.push_back(&probe);
    if (!CheckCanResort(trial).isSound) continue;
    isChair ? Add(cell, {{Table, size}, {Thing, {1, 2, size.z}, {size.x - 1, size.y, 0}}}) : Add({kind, size, cell});
  }
}

Selection ModelRoom::Lift(RoomBody& item, const RoomSpace& space, Vec3Int grip) {
  Selection selection(item, dependencies);
  for (SelectedRoomItemInfo& member : selection) {
    grid.RemoveRoomItemFromGrid(*member.RoomItem);
    member.RoomItemBeginDragSnapshot = {
        .DraggedGridPosition = grip,
        .ScreenSpaceDraggedOffset = space.CellToWorld(grip) - space.CellToWorld(Vec3(0)),
        .RoomItemOrientation = member.RoomItem->GetOrientation()};
  }
  // Only the held item is cut loose. What rests on it stays tied to it, so `PutDown` has a single
  // dependency to restore.
  dependencies.RemoveRoomItemDependency(&item);
  return selection;
}

void ModelRoom::PutDown(const Selection& selection) {
  for (const SelectedRoomItemInfo& member : selection) grid.AddRoomItemToGrid(*member.RoomItem);
  dependencies.AddRoomItemDependency(selection.Held().PasteTargetIfExisted, selection.Held().RoomItem);
}

Vec3 ModelRoom::PointerOver(const RoomSpace& space, Vec3 cell) {
  return {Vec2(space.CellToWorld(cell)), -Screen::kCameraDistance};
}

Drop TryDrop(DropMatcher& matcher, TryPlaceRoomItemArgs args) {
  Drop drop;
  args.MatchPlaceConditionCallback = [&](Vec3Int cell, RoomBody* target) { drop = {cell, {true, target}}; };
  args.MisMatchPlaceConditionCallback = [&](Vec3Int cell) { drop = {cell, {}}; };
  matcher.TryMatchAndPlaceRoomItem(args);
  return drop;
}
