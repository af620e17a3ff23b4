/*
 * Times a frame in which a held sticker circles over a collage of 300 slots. The level is opened
 * first, its own slots are copied until there are 300, and a sticker is picked up, all before the
 * timed loop.
 */
#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "foundation/global_configuration.h"
#include "foundation/player_data_manager.h"
#include "frame.h"
#include "support/collage_player.h"
#include "support/game_player.h"

namespace {

constexpr int kSlots = 300;

// The guide level, with further slots and tray stickers that borrow its art. In the easy difficulty all of them show.
void CollageDrag300(benchmark::State& state) {
  // Declared before the player and so destroyed after it, since slots and tray stickers are
  // created from these records.
  std::vector<cfg::mode1::Sticker> extras;
  GamePlayer player;
  CollagePlayer collage(player);
  collage.SkipTutorials();
  PlayerDataManager::playerGameData().selectedDifficultyV2.Set(Difficulty::Easy);
  collage.Open(GlobalConfiguration::GuideLevelId);

  const std::vector<StickerInScene*> own = collage.Level().slots.All();
  // Room for all at once: growing would move the records and invalidate any reference to those
  // already handed to Create.
  extras.reserve(kSlots);
  for (int i = static_cast<int>(own.size()); i < kSlots; ++i) {
    cfg::mode1::Sticker& extra = extras.emplace_back(*own[i % own.size()]->stickerConf);
    // With i = 7, "10055-2" becomes "10055-7-2".
    extra.StickerId.insert(extra.StickerId.find('-'), "-" + std::to_string(i));  // names the same pictures
    // Rows of 20: i = 45 is column 5, row 2, at (-205, -330).
    extra.TargetPos = {i % 20 * 45.f - 430, i / 20 * 60.f - 450};
    extra.PosInSheet = {100.f + i % 5 * 220, -300.f - i / 5 * 300};
    collage.Level().slots.Create(extra);
    collage.Level().tray.Create(extra);
  }
  collage.HoldOver(GlobalConfiguration::GuideStickerId, GlobalConfiguration::GuideStickerId);

  DrawList list;
  float angle = 0;
  for (auto _ : state) {
    angle += 0.05f;
    Input::Feed::FingerMove(0, Vec2(540, 1400) + 300.f * Vec2(std::cos(angle), std::sin(angle)));
    StepAndList(player, list);
  }
}
BENCHMARK(CollageDrag300)->Name("Frame/CollageDrag300")->Unit(benchmark::kMillisecond);

}  // namespace
