/*
 * Opens a screen, lets it run for two seconds, and times whole frames of it, each made of a step,
 * the drawing of the scene into a texture and a wait for the device. The opening functions only
 * bring the game to their screen; Draw receives one of them and does the rest alike for each.
 */
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "clock/clock_mode_panel.h"
#include "decorate/decorate_mode_flow.h"
#include "decorate/decorate_save_storage.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "support/collage_player.h"
#include "support/game_player.h"
#include "support/room_player.h"

// Whole frames of the real screens, drawn to the last pixel. Budget: 10 ms each on a software rasteriser, within 400
// MB.
namespace {

void Home(GamePlayer& player) { player.Launch(); }

void ChapterPage(GamePlayer&) {
  // Marked before the page opens, so that it is built with these levels completed.
  for (const int id : {10055, 3, 4})
    PlayerDataManager::playerGameData().GetLevelData(id).levelStatus = LevelStatus::Completed;
  QuilloryUI::Screens::OpenSelectGameModeFromLogin(GameMode::Level);
}

void Collage(GamePlayer& player) {
  CollagePlayer collage(player);
  CollagePlayer::SkipTutorials();
  collage.Open(8);
  collage.FinishSection();
  collage.FinishSection();
}

void Room(GamePlayer& player) {
  RoomPlayer::SkipTutorials();
  RoomPlayer::SkipAhead(20002, RoomPlayer::kWholeBox);
  RoomPlayer(player).Open(20002);
}

void Decorate(GamePlayer&) {
  constexpr int kStickers = 30;
  DecorateMode::DecorateSaveData work{.roomType = 1, .roomKey = 3};
  for (int i = 0; i < kStickers; ++i) {
    // Six to a row: i = 8 is column 2, row 1, at (-80, -220).
    work.stickers.push_back({Quillory::TbSticker().DataList()[i].StickerId, i % 6 * 160.f - 400, i / 6 * 180.f - 400});
  }
  DecorateMode::DecorateSaveStorage::Save(&work);
  DecorateMode::DecorateModeFlow::EnterEditor(work.id);
}

void Clock(GamePlayer& player) {
  PlayerDataManager::selectedLevelId() = 4;
  PlayerDataManager::SelectedDayDreamChapterId().Set(1001);
  player.Await(Panels::Open<QuilloryUI::ClockModePanel>(UILayer::Common).PreloadAsync({}));
}

void Draw(benchmark::State& state, void (*open)(GamePlayer&)) {
  GamePlayer player;
  open(player);
  player.Wait(2);
  RenderTexture target(Screen::WindowSize());
  const auto frame = [&] {
    player.Step(Player::kFrameSeconds, [&] { Graphics::RenderTree(Scene::Root(), Scene::Root().LocalRect(), target); });
    // Without this the time would cover the handing over of the commands, but not all of the
    // drawing.
    glFinish();
  };
  frame();  // uploads the pictures and compiles the shaders
  for (auto _ : state) frame();

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB, so 204800 shows as 200. It is the peak of the whole process and
  // never falls: a screen that runs after a heavier one shows at least that one's peak, so run a
  // screen by itself to learn its own.
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}

// The name serves twice, as the label of the case and as the function to call: SCREEN(Home) passes
// Home to Draw. Real time is used because CPU time would leave out work on other threads, where a
// software rasteriser may do its drawing.
#define SCREEN(name) BENCHMARK_CAPTURE(Draw, name, name)->Unit(benchmark::kMillisecond)->UseRealTime()
SCREEN(Home);
SCREEN(ChapterPage);
SCREEN(Collage);
SCREEN(Room);
SCREEN(Decorate);
SCREEN(Clock);

}  // namespace
