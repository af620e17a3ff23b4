/*
 * Times two things in an editor with 500 stickers: a frame while a finger drags in a circle, and
 * one search for a sticker that overlaps the one at index 0. Both build a work in memory, save it
 * and open the editor on it.
 */
#include <benchmark/benchmark.h>

#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_save_storage.h"
#include "decorate/editor/decorate_main_panel.h"
#include "foundation/quillory.h"
#include "frame.h"
#include "support/game_player.h"

using namespace DecorateMode;

namespace {

constexpr int kStickers = 500;

// EnterEditor is given only the id, so the work is saved first and its id read afterwards. The
// result refers into the open panel and must not be used once that is gone.
QuilloryUI::PlacedStickers& OpenEditor(Player& player, std::vector<DecorateStickerInstance> stickers) {
  DecorateSaveData work{.roomType = 1, .roomKey = 3, .stickers = std::move(stickers)};
  DecorateSaveStorage::Save(&work);
  DecorateModeFlow::EnterEditor(work.id);
  player.Frames();
  return *Panels::Get<QuilloryUI::DecorateMainPanel>()->stickers;
}

void Decorate500(benchmark::State& state) {
  GamePlayer player;
  const auto& all = Quillory::TbSticker().DataList();
  std::vector<DecorateStickerInstance> stickers;
  // Rows of 25: i = 30 is column 5, row 1, at (-270, -405).
  for (int i = 0; i < kStickers; ++i)
    stickers.push_back({all[i % all.size()].StickerId, i % 25 * 36.f - 450, i / 25 * 45.f - 450});
  OpenEditor(player, std::move(stickers));
  const Vec2 middle = Player::CenterOf(Player::Find("SceneArea"));
  player.TapAt(middle);
  Player::Find("StickerToolBarArea");  // throws unless that has selected one
  // Follows the tap that selects, so that the moves in the loop find a finger already down.
  player.Press(middle);

  DrawList list;
  float angle = 0;
  for (auto _ : state) {
    angle += 0.05f;
    Input::Feed::FingerMove(0, middle + 300.f * Vec2(std::cos(angle), std::sin(angle)));
    StepAndList(player, list);
  }
}
BENCHMARK(Decorate500)->Name("Frame/Decorate500")->Unit(benchmark::kMillisecond);

// Smaller curtains hang in the gap of large ones: their boxes share most of their area, and their pixels none.
void LayerUp500(benchmark::State& state) {
  GamePlayer player;
  std::vector<DecorateStickerInstance> stickers(kStickers, {.stickerId = "10055-2", .posY = -260, .scale = 0.9f});
  stickers[0] = {.stickerId = "10055-2", .scale = 2};
  const auto& placed = OpenEditor(player, std::move(stickers));
  // An index of 0 or more means that a sticker was found. The case to be timed is the one where
  // none is.
  if (placed.FindLowestOverlappingAbove(0) >= 0) return state.SkipWithError("the pictures must not overlap");
  for (auto _ : state) benchmark::DoNotOptimize(placed.FindLowestOverlappingAbove(0));
}
BENCHMARK(LayerUp500)->Name("Decorate/LayerUp500")->Unit(benchmark::kMillisecond);

}  // namespace
