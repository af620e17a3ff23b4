/*
 * Times turning a save of 100 levels with 40 stickers each into text, and reading such a text
 * back. The data is made before the timed loops, and no file is touched in them.
 */
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include "engine/io/save_file.h"
#include "foundation/player_game_data.h"

namespace {

/// Heavier than a real save, in which a won level keeps neither its stickers nor its log.
PlayerGameData SaveWithLevelsUnderWay(int levelCount, int stickerCount) {
  PlayerGameData save;
  for (int levelId = 10'000; levelId < 10'000 + levelCount; ++levelId) {
    // The reference is to the entry in the dictionary, so the lines below fill the save in place.
    PlayerLevelData& level = save.levelId2LevelDataDic[levelId] = {.LevelId = levelId};
    level.playerLevelLogData.dayDream_timelength = 123.456f;
    for (int order = 0; order < stickerCount; ++order) {
      // Level 10003 and order 7 give "10003-7", logged as "paste_10003-7|".
      const std::string stickerId = fmt::format("{}-{}", levelId, order);
      level.playerLevelProgressData.pastedStickerInfos.push_back({stickerId, stickerId, order});
      level.playerLevelLogData.log += fmt::format("paste_{}|", stickerId);
    }
  }
  return save;
}

void Write100Levels(benchmark::State& state) {
  const PlayerGameData save = SaveWithLevelsUnderWay(100, 40);
  for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Serialize("data", save));
}
BENCHMARK(Write100Levels)->Name("Save/Write100Levels")->Unit(benchmark::kMillisecond);

/// With a finished room in each level, for the reading of vectors.
void Read100Levels(benchmark::State& state) {
  PlayerGameData save = SaveWithLevelsUnderWay(100, 40);
  for (auto& [levelId, level] : save.levelId2LevelDataDic) {
    for (int order = 0; order < 40; ++order) {
      level.playerCompletedLevelProgressMode2Data.completedRoomItemInfos.push_back(
          {.stickerId = fmt::format("{}-{}", levelId, order), .position = {order * 1.5f, 0.25f, -order}});
    }
  }
  // The key has to be the one looked up in the loop below.
  const Bytes text = SaveFile::Serialize("data", save);
  // Parsing is inside the loop, so the time covers the whole way from text to PlayerGameData, not
  // just the conversion of a parsed value.
  for (auto _ : state) benchmark::DoNotOptimize(Json::Read<PlayerGameData>(JsonValue::Parse(text)["data"]));
}
BENCHMARK(Read100Levels)->Name("Save/Read100Levels")->Unit(benchmark::kMillisecond);

}  // namespace
