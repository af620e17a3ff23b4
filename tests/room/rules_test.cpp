/*
 * Checks how items are placed in a room, from the projection and the grid up to a whole drop with
 * its draw order. The fixed tests build a small ModelRoom by hand and compare single answers,
 * while the random ones send the same drops through DropMatcher and through a plain second
 * algorithm. An item is lifted into a Selection before a matcher or a trial is built on it, and it
 * is moved or put down through that same selection. Sizes count cells, so an item of size 4 at 0
 * covers 0 to 3.
 */
#include "support/engine_test.h"
#include "support/plain_drop_matcher.h"

using namespace testing;
using enum AxisDirection;
using enum ModelRoom::Kind;
using Cells = std::vector<Vec3Int>;

namespace {

// The line of sight is shorter in a small room, so its cells must be larger for it to arrive.
const RoomSpace kSpace({30, -40, 0}, 36);

// Uses cells 10 units wide, so an origin of 5 lies in the middle of cell 0. The cells come back in
// the order in which the ray enters them.
Cells CellsAlong(Vec3 origin, Vec3 direction, int maxSteps) {
  std::vector<HitInfo> hits;
  CustomPasteUtility::Raycast3D(origin, direction, maxSteps, 10, hits);
  Cells cells;
  for (const HitInfo& hit : hits) cells.push_back(hit.Position);
  return cells;
}

/// Whether the rules would let an item of the room stand at another cell.
Placement Judge(ModelRoom& room, RoomBody& item, Vec3Int cell) {
  // The item has to leave the grid first, or it would stand in its own way.
  Selection selection = room.Lift(item, kSpace);
  const Placement placement =
      DropMatcher(room.grid, room.items, selection).MatchAllPlaceCondition(kSpace, item.GetPlaceableDirection(), cell);
  // Putting the item back leaves the room as it was, so cases judged one after another do not
  // influence each other.
  room.PutDown(selection);
  // A refusal is reduced to an empty placement, so callers can compare it without caring which
  // target the matcher had in hand.
  return placement ? placement : Placement{};
}

TEST(RoomSpace, ProjectsIsometricallyAndBack) {
  const RoomSpace space({0, 0, 0}, 1);
  // The three axes keep unit length under a view tilted by 35 degrees: 0.8192 is its cosine and
  // 0.5736 its sine. X runs down to the left and Z down to the right, each with 0.5736 * 0.7071 =
  // 0.4056 of descent.
  EXPECT_THAT(space.CellToWorld({1, 0, 0}), IsNear(Vec3(-0.7071f, -0.4056f, -0.5792f), 1e-4));
  EXPECT_THAT(space.CellToWorld({0, 1, 0}), IsNear(Vec3(0, 0.8192f, -0.5736f), 1e-4));
  EXPECT_THAT(space.CellToWorld({0, 0, 1}), IsNear(Vec3(0.7071f, -0.4056f, -0.5792f), 1e-4));
  // Each of these cells has one coordinate at 0 and so lies on the floor or a wall. A pointer
  // fixes only two dimensions, so only such cells can be recovered from it.
  for (const Vec3Int cell : Cells{{7, 0, 3}, {0, 9, 4}, {5, 11, 0}})
    EXPECT_EQ(kSpace.CellBehind(ModelRoom::PointerOver(kSpace, cell)), cell);
  // This ray starts below the three base planes and runs away from them, so there is no cell to
  // give.
  EXPECT_THROW(kSpace.CellOnBasePlane(Vec3(-1), Vec3(-1)), std::logic_error);
}

TEST(RoomSpace, RaysStepAlongZThenYThenXAndAreBounded) {
  // The diagonal reaches three cell borders at once, and the tie is broken one axis at a time, Z
  // first. The cell in which the ray starts is not reported.
  EXPECT_EQ(CellsAlong(Vec3(5), Vec3(1), 4), (Cells{{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 1, 2}}));
  // A start exactly on a border belongs to the higher cell, so y = 10 gives row 1. Cells below 0
  // are reported too.
  EXPECT_EQ(CellsAlong({5, 10, 0}, {-1, 0, 0}, 2), (Cells{{-1, 1, 0}, {-2, 1, 0}}));
  EXPECT_THAT(CellsAlong(Vec3(5), Vec3(1), 0), IsEmpty());
  // The cap of 2048 holds however many steps are asked for.
  EXPECT_THAT(CellsAlong(Vec3(5), Vec3(1), 5000), SizeIs(2048));
}

TEST(RoomBody, KnowsItsFacesInBothOrientations) {
  ModelRoom room;
  RoomBody& table = room.Add({Table, {2, 1, 3}, {4, 0, 4}});
  EXPECT_EQ(table.GetLocalSpaceGridPositionsByDirection(Y_NEG),
            (Cells{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}}));
  // Corners are grid points, not cells, so the far ones lie one past the last cell: 4 + 2 = 6 and
  // 4 + 3 = 7.
  EXPECT_EQ(table.PlaceableCornersGridPosition(), (Cells{{4, 0, 4}, {6, 0, 4}, {6, 0, 7}, {4, 0, 7}}));
  EXPECT_EQ(table.GetLocalSpaceCornerGridPositionsByDirection(X_POS),
            (Cells{{2, 0, 0}, {2, 1, 0}, {2, 1, 3}, {2, 0, 3}}));
  table.SetOrientation(RoomItemOrientation::FlipAroundY);
  // The flip turns the 2 by 3 footprint into 3 by 2. Local x = 2 is now inside, and z = 2 no
  // longer is.
  EXPECT_TRUE(table.MatchCondition({2, 0, 1}, Y_POS, PlacementType::PLACE_TARGET));
  EXPECT_FALSE(table.MatchCondition({1, 0, 2}, Y_POS, PlacementType::PLACE_TARGET));

  RoomBody& bench = room.Add({9, 0, 9}, {{Thing, {2, 1, 1}}, {Thing, {2, 1, 1}, {2, 0, 0}}});
  EXPECT_EQ(bench.GetAABBSize(), Vec3Int(4, 1, 1));
  bench.SetOrientation(RoomItemOrientation::FlipAroundY);
  bench.SetPositionInRoom({9, 0, 9});
  EXPECT_EQ(bench.GetAABBSize(), Vec3Int(1, 1, 4));
  // The second part's offset of 2 along X has become 2 along Z: 9 + 2 = 11.
  EXPECT_EQ(bench.GetChildRoomItems()[1]->GetPositionInRoom(), Vec3Int(9, 0, 11));
}

TEST(RoomGrid, StacksItemsAndTakesInCellsBeyondTheRoom) {
  ModelRoom room;
  // The grid reaches one cell past the room on both sides, from -1 to 24.
  EXPECT_TRUE(room.grid.Contains(Vec3Int(-1)) && room.grid.Contains(Vec3Int(24)));
  EXPECT_FALSE(room.grid.Contains({-2, 0, 0}) || room.grid.Contains({25, 0, 0}));

  // A rug has height 0 but still takes up the layer at y = -1. This one covers x 18 to 27, beyond
  // the grid's edge at 24, and the grid takes in the extra cells in that layer alone.
  const RoomBody& rug = room.Add({Rug, {10, 0, 2}, {18, -1, 3}});
  const auto top = [&](Vec3Int cell) { return room.grid.FindTop(cell, [](auto&) { return true; })->Instance; };
  EXPECT_EQ(top({18, -1, 3}), &rug);
  EXPECT_EQ(top({27, -1, 4}), &rug);
  EXPECT_FALSE(room.grid.Contains({27, 0, 4}));
  room.grid.RemoveRoomItemFromGrid(rug);
  EXPECT_EQ(top({18, -1, 3}), &room.Floor());
  // Removing the item empties the added cells but does not take them out of the grid.
  EXPECT_TRUE(room.grid.Contains({27, -1, 4}) && !room.grid.HoldsItem({27, -1, 4}));
}

TEST(PlacementRules, AcceptAndRefuse) {
  ModelRoom room;
  RoomBody& table = room.Add({Table, {4, 3, 4}, {0, 0, 12}});
  room.Add({Table, {4, 3, 4}, {0, 0, 16}});
  room.Add({Thing, {6, 12, 6}, {3, 0, 3}});
  room.Add({Rug, {5, 0, 5}, {12, -1, 12}});
  RoomBody& cup = room.Add({Thing, {2, 2, 2}, {17, 0, 1}});
  RoomBody& mat = room.Add({Rug, {2, 0, 2}, {17, -1, 5}});

  // The first table covers x 0 to 3 and z 12 to 15 with its top at y = 3, and the second goes on
  // at z = 16. So the cup, 2 cells wide, hangs over the edge at x = 3 and rests on both tables at
  // z = 15. The cupboard starts at x = 3 and z = 3: a cup at (1, 0, 1) shares no cell with it and
  // is refused only because it would be hidden.
  const struct {
    const char* what;
    RoomBody& item;
    Vec3Int cell;
    RoomBody* support;
  } cases[] = {
      {"on a table", cup, {1, 3, 13}, &table},
      {"on a rug, which carries nothing itself", cup, {13, 0, 13}, &room.Floor()},
      {"in the air", cup, {1, 4, 13}, nullptr},
      {"over an edge", cup, {3, 3, 13}, nullptr},
      {"across two tables", cup, {1, 3, 15}, nullptr},
      {"on a top that carries nothing", cup, {4, 12, 4}, nullptr},
      {"inside another", cup, {8, 0, 8}, nullptr},
      {"hidden behind another", cup, {1, 0, 1}, nullptr},
      {"a mat partly beneath a cupboard", mat, {8, -1, 8}, &room.Floor()},
      {"a mat on a rug", mat, {11, -1, 11}, nullptr},
  };
  for (const auto& [what, item, cell, support] : cases)
    EXPECT_EQ(Judge(room, item, cell), (Placement{support != nullptr, support})) << what;
}

TEST(DrawOrder, RunsFromBackToFrontAndRefusesRings) {
  ModelRoom room;
  RoomBody& table = room.Add({Table, {4, 3, 4}, {2, 0, 2}});
  RoomBody& lamp = room.Add({Thing, {1, 2, 1}, {3, 3, 3}});
  RoomBody& rug = room.Add({Rug, {9, 0, 9}, {0, -1, 0}});
  // The items go in roughly reversed, so the result cannot come from their order in the list.
  EXPECT_THAT(CheckCanResort(std::vector{&lamp, &table, &rug, &room.Floor()}).sortedItems,
              ElementsAre(&room.Floor(), &rug, &table, &lamp));

  // Three beams, each of which hides the next.
  room.Add({Thing, {3, 1, 1}, {10, 11, 10}});
  room.Add({Thing, {1, 3, 1}, {10, 10, 11}});
  // The second beam is in front of the first along Z (11 against 10), this one in front of the
  // second along X (11 against 10), and the first lies above this one along Y (11 against 10). No
  // drawing order satisfies all three.
  RoomBody& third = room.Add({Thing, {1, 1, 3}, {11, 10, 10}});
  EXPECT_FALSE(CheckCanResort(room.items).isSound);
  const Selection selection = room.Lift(third, kSpace);
  DrawOrderTrial trial(room.items, selection);
  EXPECT_FALSE(trial.IsPlacementAcyclicOrderingSatisfied({11, 10, 10}));
  // One cell further along Z, this beam covers z 11 to 13 and is no longer beneath the first,
  // which lies at z = 10. That opens the ring.
  EXPECT_TRUE(trial.IsPlacementAcyclicOrderingSatisfied({11, 10, 11}));
  EXPECT_FALSE(trial.IsPlacementAcyclicOrderingSatisfied({3, 0, 3})) << "inside the table";
}

TEST(DropMatcher, FlipsAHangingItemOntoTheOtherWallAndLogsTheFloor) {
  ModelRoom room;
  RoomBody& shelf = room.Add({Shelf, {2, 1, 5}, {0, 8, 6}});
  RoomBody& book = room.Add({Thing, {1, 2, 1}, {0, 9, 9}});
  // The book stands on the shelf, so lifting the shelf takes it along.
  Selection selection = room.Lift(shelf, kSpace);
  DropMatcher matcher(room.grid, room.items, selection);

  const Drop drop =
      TryDrop(matcher, {.space = kSpace, .MousePosition = ModelRoom::PointerOver(kSpace, {10.2f, 12.2f, 0})});
  EXPECT_EQ(drop, (Drop{{10, 12, 0}, {true, room.items[2]}}));
  selection.MoveTo(drop.cell, true, drop.placement.target);
  EXPECT_EQ(shelf.GetPlaceableDirection(), Z_NEG);
  // The flip swaps X and Z in the book's offset, so (0, 1, 3) from the shelf becomes (3, 1, 0),
  // added to the new cell (10, 12, 0).
  EXPECT_EQ(book.GetPositionInRoom(), Vec3Int(13, 13, 0));

  // The capture begins after the first drop, so it holds only the lines of the one on the floor.
  const LogCapture log;
  EXPECT_EQ(TryDrop(matcher, {.space = kSpace, .MousePosition = ModelRoom::PointerOver(kSpace, {15, 0, 15})}),
            (Drop{{15, 0, 15}, {}}));
  EXPECT_THAT(log.lines, Contains("[Place y=0] sticker=1-4 hitPos=(14, -1, 14) normal=(0, 1, 0) placeDir=Y_NEG "
                                  "tryItemPos=(14, 0, 14) match=false target=<null>"));
}

class RandomRooms : public TestWithParam<int> {};

// Makes 250 * 4 = 1000 drops for each of the 8 seeds. The seed, room and step in a failure lead
// back to the drop that differs.
TEST_P(RandomRooms, GiveTheSameAnswersAsThePlainAlgorithm) {
  constexpr int kRooms = 250;
  constexpr int kPointers = 4;
  std::mt19937 random(GetParam());
  const auto between = [&](float low, float high) { return std::uniform_real_distribution(low, high)(random); };

  int matches = 0;
  int flips = 0;
  for (int round = 0; round < kRooms; ++round) {
    ModelRoom room(14);
    room.Furnish(random, 6 + round % 24);
    const RoomSpace space({between(-200, 200), between(-200, 200), 0}, between(45, 70));
    // Index 2 was a wall in the test above, so the draw starts at 3. Root() turns a drawn part
    // into the whole item, which is what can be lifted.
    RoomBody& item = room.items[3 + random() % (room.items.size() - 3)]->Root();
    Selection selection = room.Lift(item, space, Vec3(between(-3, 3), between(0, 3), between(-3, 3)));
    DropMatcher matcher(room.grid, room.items, selection);
    PlainDropMatcher plain(room, selection);

    Vec3 aim(0);
    for (int step = 0; step < kPointers; ++step) {
      // Every other step is a small one, where the item's reluctance to leave its cell counts.
      aim = step % 2 ? aim + Vec3(between(-1, 1), 0, 0) : Vec3(between(0, 14), between(0, 14), between(0, 14));
      const TryPlaceRoomItemArgs args{.space = space,
                                      .MousePosition = ModelRoom::PointerOver(space, aim),
                                      .pivotOffset = {between(-40, 40), between(-40, 40)}};
      const RoomItemOrientation before = item.GetOrientation();
      const Drop expected = plain.TryDrop(args);
      const RoomItemOrientation after = item.GetOrientation();
      // The plain algorithm may have flipped the item. It is flipped back so that the matcher
      // starts from the same orientation and has to find the flip itself.
      if (after != before) selection.FlipSelectedItemsAroundY();

      // An assertion that ends the test is used because later steps build on this one, and would
      // only repeat the first difference.
      ASSERT_EQ(TryDrop(matcher, args), expected) << "room " << round << ", step " << step;
      ASSERT_EQ(item.GetOrientation(), after);
      // Moves the item on from the agreed answer, so the next step starts from where this one
      // ended.
      selection.MoveTo(expected.cell, expected.placement.isValid, expected.placement.target);
      ASSERT_EQ(CheckCanResort(room.items).sortedItems, PlainDropMatcher::Sort(room.items).sortedItems);
      matches += expected.placement.isValid;
      flips += after != before;
    }
  }
  // Of 1000 drops, more than 250 and fewer than 750 must succeed. Otherwise the comparison would
  // say little about one of the two answers.
  EXPECT_THAT(matches, AllOf(Gt(kRooms), Lt(3 * kRooms))) << "both answers must be common";
  EXPECT_GT(flips, 10);
}
INSTANTIATE_TEST_SUITE_P(Seeds, RandomRooms, Range(0, 8));

}  // namespace
