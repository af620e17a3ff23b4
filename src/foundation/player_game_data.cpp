/*
 * Finds and creates the level records of a save, and answers questions that rest on them. Level
 * ids are checked against the tables before a record is returned or made. What changes here is
 * marked through `PlayerDataManager::Save`, which leaves the writing for later.
 */
#include "foundation/player_game_data.h"

#include <fmt/chrono.h>
#include <fmt/core.h>

#include <algorithm>
#include <stdexcept>

#include "config/catalogue.h"
#include "foundation/global_configuration.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

namespace {
// The stored number is wrapped only when read, so it stays valid if the list shrinks. With 3
// hints, a stored 2 gives index 2 and stores 3; the next call gives 0 and stores 1. `hintCount`
// must not be 0.
int TakeHintIndex(int& next, int hintCount) {
  const int index = next % hintCount;
  next = index + 1;
  PlayerDataManager::Save();
  return index;
}
}  // namespace

int PlayerFocusData::DateOf(Time::Date moment) {
  // `tm_year` counts from 1900 and `tm_mon` from 0, hence the 1900 and the 1.
  const std::tm local = fmt::localtime(moment);
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

PlayerLevelData& PlayerGameData::GetLevelData(int levelId) {
  if (levelId == kSelectedLevel) levelId = PlayerDataManager::selectedLevelId();
  // Comes before the search, so a saved record whose level has left the tables throws too.
  if (Utility::LevelId2GameMode(levelId) == GameMode::None) {
    throw std::out_of_range(fmt::format("{} 在数据表中不存在！！", levelId));
  }
  if (const auto found = levelId2LevelDataDic.find(levelId); found != levelId2LevelDataDic.end()) return found->second;
  if (levelId == kSelectedLevel) throw std::out_of_range("不能添加关卡ID是-1的关！！");
  PlayerDataManager::Save();
  // Inserting into a `std::map` moves no other record, so references handed out earlier stay
  // valid.
  return levelId2LevelDataDic[levelId] = {.LevelId = levelId};
}

PlayerLevelProgressData& PlayerGameData::GetLevelProgressData(int levelId) {
  return GetLevelData(levelId).playerLevelProgressData;
}

PlayerLevelLogData& PlayerGameData::GetLevelLogData(int levelId) { return GetLevelData(levelId).playerLevelLogData; }

void PlayerGameData::UpdateLevelDataOnFirstTimeEnter(int levelId) {
  // Sets the status without comparing, so a completed level would fall back; `SetMaxLevelStatus`
  // only raises it.
  GetLevelData(levelId).levelStatus = LevelStatus::PlayButNotCompleted;
  lastPlayedLevelId = levelId;
  PlayerDataManager::Save();
}

bool PlayerGameData::CompletedChapter(int chapterId, GameMode mode) {
  const std::vector<int> levelIds =
      mode == GameMode::Level ? Extensions::GetAllLevelIds(Quillory::TbChapter().Get(chapterId), Quillory::Tables())
                              : Quillory::TbChapterMode2().Get(chapterId).LevelIdList;
  // An empty list counts as completed. The check stops at the first unfinished level, having made
  // its record if there was none.
  return std::ranges::all_of(levelIds, [&](int id) { return GetLevelData(id).levelStatus == LevelStatus::Completed; });
}

int PlayerGameData::GetNextLoadingHintIndex(GameMode mode) {
  if (mode == GameMode::Level) return TakeHintIndex(DayDreamLoadingHintIndex, GlobalConfiguration::DayDreamHint.size());
  if (mode == GameMode::Unpack) return TakeHintIndex(UnpackLoadingHintIndex, GlobalConfiguration::UnPackHint.size());
  return -1;
}
