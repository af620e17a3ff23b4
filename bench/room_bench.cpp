/*
 * Times attempts to drop a laden table in a furnished room, with DropMatcher and with
 * PlainDropMatcher, and the building of a grid from such a room. Fixed seeds give both matchers
 * the same furniture and the same row of pointers, so their times and match counts can be
 * compared.
 */
#include <benchmark/benchmark.h>

#include "support/plain_drop_matcher.h"

namespace {

struct FullRoom : ModelRoom {
  FullRoom() : ModelRoom(60) {
    Add({Table, {10, 8, 12}, {24, 0, 24}});
    // Its y of 8 is the height of the table, which puts it on top.
    Add({Thing, {3, 5, 3}, {26, 8, 26}});
    std::mt19937 random(1);
    Furnish(random, 100);
  }
  // Found by its place in the list, so an item added ahead of the table, here or in ModelRoom,
  // would shift it.
  RoomBody& LadenTable() const { return *items[3]; }
};

/// A table with things on it is carried over the floor. Each iteration is one attempt.
template <class Attempt>
void CarryTable(benchmark::State& state, const RoomSpace& space, Attempt attempt) {
  std::mt19937 random(2);
  int matches = 0;
  for (auto _ : state) {
    // Floor points from 0 to 49.9 on either axis, in steps of 0.1.
    const Vec3 pointer = ModelRoom::PointerOver(space, Vec3(random() % 500, 0, random() % 500) / 10.f);
    matches += attempt({.space = space, .MousePosition = pointer, .pivotOffset = {0, -20}}).placement.isValid;
  }
  // Divided by the iterations: 30 matches in 120 attempts show as 0.25.
  state.counters["matched"] = benchmark::Counter(matches, benchmark::Counter::kAvgIterations);
}

void DropMatch100(benchmark::State& state) {
  const RoomSpace space({0, 0, 0}, 12);
  FullRoom room;
  Selection selection = room.Lift(room.LadenTable(), space);
  DropMatcher matcher(room.grid, room.items, selection);
  CarryTable(state, space, [&](const TryPlaceRoomItemArgs& args) { return TryDrop(matcher, args); });
}
BENCHMARK(DropMatch100)->Name("Room/DropMatch100")->Unit(benchmark::kMillisecond);

void DropMatch100Plain(benchmark::State& state) {
  const RoomSpace space({0, 0, 0}, 12);
  FullRoom room;
  Selection selection = room.Lift(room.LadenTable(), space);
  PlainDropMatcher matcher(room, selection);
  CarryTable(state, space, [&](const TryPlaceRoomItemArgs& args) { return matcher.TryDrop(args); });
}
BENCHMARK(DropMatch100Plain)->Name("Room/DropMatch100Plain")->Unit(benchmark::kMillisecond);

void BuildGrid(benchmark::State& state) {
  const FullRoom room;
  for (auto _ : state) {
    // A new grid each time, so that no iteration profits from the one before.
    RoomGrid grid;
    grid.InitializeRoomSpace(room.gridCount, room.items);
    benchmark::DoNotOptimize(grid);
  }
  state.counters["items"] = room.items.size();
}
BENCHMARK(BuildGrid)->Name("Room/BuildGrid")->Unit(benchmark::kMillisecond);

}  // namespace
