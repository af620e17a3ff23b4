/*
 * Times a frame while the stopwatch runs, and measures how far the heap grows over ten hours of
 * it. Both benchmarks go through the same start, which chooses level, chapter and mode before it
 * opens the panel and taps its button.
 */
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "clock/clock_mode_panel.h"
#include "foundation/player_data_manager.h"
#include "frame.h"
#include "support/game_player.h"

namespace {

void StartStopwatch(GamePlayer& player) {
  PlayerDataManager::selectedLevelId() = 4;
  PlayerDataManager::SelectedDayDreamChapterId().Set(1001);
  PlayerDataManager::playerGameData().clockModeSettingData.selectedClockMode = ClockMode::StopWatch;
  player.Await(Panels::Open<QuilloryUI::ClockModePanel>(UILayer::Common).PreloadAsync({}));
  player.Tap("Button_Start");
}

// Budget: 0.2 ms.
void FrameClock(benchmark::State& state) {
  GamePlayer player;
  StartStopwatch(player);
  DrawList list;
  for (auto _ : state) StepAndList(player, list);
}
BENCHMARK(FrameClock)->Name("Frame/Clock")->Unit(benchmark::kMillisecond);

// Budget: no growth.
void ClockTenHours(benchmark::State& state) {
  GamePlayer player;
  StartStopwatch(player);
  player.Wait(60);
  // Read after a minute of running, so that what is allocated at the start does not count as
  // growth.
  const size_t before = mallinfo2().uordblks;
  for (auto _ : state) player.Wait(10 * 3600);
  // Cast before subtracting: a heap that shrank would wrap round as size_t, and gives a negative
  // number this way.
  state.counters["heap_growth_bytes"] = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
}
BENCHMARK(ClockTenHours)->Name("Memory/ClockTenHours")->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
