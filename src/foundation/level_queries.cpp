/*
 * Answers questions about levels by looking ids up in the `Quillory` tables. The chapter
 * percentage also reads the save, through `PlayerDataManager`. Nothing is cached here, so each
 * call follows the tables and the save as they stand.
 */
#include "foundation/level_queries.h"

#include <stdexcept>

#include "config/catalogue.h"
#include "config/vectors.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

namespace Utility {

int LevelId2ChapterId(int levelId) { return LevelId2ChapterId(levelId, Quillory::Tables()); }

// The collage table is asked first, so an id found in both tables counts as `Level`.
GameMode LevelId2GameMode(int levelId) {
  if (Quillory::TbLevel().GetOrDefault(levelId)) return GameMode::Level;
  return Quillory::TbLevelMode2().GetOrDefault(levelId) ? GameMode::Unpack : GameMode::None;
}

std::string LevelId2TransitionAnimSuffix(int levelId) {
  const GameMode mode = LevelId2GameMode(levelId);
  return mode == GameMode::Level ? "_night" : mode == GameMode::Unpack ? "_day" : "";
}

std::string DifficultyEnum2DifficultyName(Difficulty difficulty) {
  if (!IsValid(difficulty)) throw std::invalid_argument("");
  // The enum's value is the index, so the names must keep the enum's order.
  constexpr const char* kNames[] = {"轻松难度", "标准难度", "挑战难度"};
  return kNames[static_cast<int>(difficulty)];
}

int GetChapterProgress(int chapterId) {
  size_t done = 0;
  size_t total = 0;
  // `GetLevelData` makes a missing record and marks the save dirty, so even this query needs a
  // loaded save and can change it.
  for (const int levelId : Extensions::GetAllLevelIds(Quillory::TbChapter().Get(chapterId), Quillory::Tables())) {
    const auto& sectionIds = Quillory::TbLevel().Get(levelId).SectionIds;
    const PlayerLevelData& saved = PlayerDataManager::playerGameData().GetLevelData(levelId);
    for (int number = 1; number <= std::ssize(sectionIds); ++number) {
      const size_t count = Quillory::TbSection().Get(sectionIds[number - 1]).StickerIds.size();
      total += count;
      // Section numbers start at 1, and those below `lastSectionId` are finished. With sections of
      // 10, 20 and 30 stickers and `lastSectionId` 3, 30 of 60 count, which gives 50.
      if (saved.levelStatus == LevelStatus::Completed || number < saved.playerLevelProgressData.lastSectionId)
        done += count;
    }
  }
  return total == 0 ? 0 : static_cast<int>(static_cast<float>(done) / static_cast<float>(total) * 100);
}

}  // namespace Utility

Vec2 LayerOffsetOf(int levelId) {
  for (const auto& layer : Quillory::TbLayerInLevelGroup().DataList()) {
    if (layer.LevelId == levelId) return Extensions::ToEngineVector2(layer.Position);
  }
  return Vec2(0);
}

// Any value other than the first two gives "Hard"; nothing throws here.
std::string NameOf(Difficulty difficulty) {
  return difficulty == Difficulty::Easy ? "Easy" : difficulty == Difficulty::Normal ? "Normal" : "Hard";
}

std::string NameOf(ClockMode mode) {
  return mode == ClockMode::Clock ? "clock" : mode == ClockMode::Pomodoro ? "pomodoro" : "stopwatch";
}
