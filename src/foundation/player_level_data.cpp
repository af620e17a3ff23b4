/*
 * Changes the progress, log and status kept for one level. Some methods mark the save themselves,
 * while `SetMaxLevelStatus` and `ClearLevelProgressData` leave that to the caller. Completing a
 * level can also queue it in the save for a decorate announcement.
 */
#include "foundation/player_level_data.h"

#include <algorithm>

#include "foundation/decorate_unlock_helper.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

void PlayerLevelProgressData::ClearSectionProgressIfDifficultyChanged() {
  const Difficulty chosen = PlayerDataManager::playerGameData().selectedDifficultyV2.Value();
  if (lastPlayedDifficulty == chosen) return;
  if (HasProgress()) {
    const auto& sectionIds = Quillory::CurrLevelConf().SectionIds;
    // Section numbers start at 1, so 3 reads `sectionIds[2]`. Only that section's stickers are
    // removed; those of other sections stay.
    if (lastSectionId >= 1 && lastSectionId <= std::ssize(sectionIds)) {
      const auto& stickerIds = Quillory::TbSection().Get(sectionIds[lastSectionId - 1]).StickerIds;
      std::erase_if(pastedStickerInfos,
                    [&](const PastedStickerInfo& pasted) { return std::ranges::count(stickerIds, pasted.stickerId); });
    }
  }
  lastPlayedDifficulty = chosen;
  PlayerDataManager::Save();
}

void PlayerLevelLogData::AppendLogAndSave(std::string_view entry) {
  log.append(entry).append("|");
  PlayerDataManager::Save();
}

void PlayerLevelData::SetMaxLevelStatus(LevelStatus status) {
  // Relies on the enum's values rising with progress. A repeated completion ends here.
  if (levelStatus >= status) return;
  levelStatus = status;
  if (status != LevelStatus::Completed || !DecorateMode::DecorateUnlockHelper::IsMode1Level(LevelId) ||
      DecorateMode::DecorateUnlockHelper::GetStickerIdsByLevel(LevelId).empty()) {
    return;
  }
  std::vector<int>& pending = PlayerDataManager::playerGameData().pendingNewDecorateUnlockLevelIds;
  if (std::ranges::count(pending, LevelId) == 0) pending.push_back(LevelId);
}

void PlayerLevelData::ClearLevelProgressData() {
  // The status and the log are kept, so a completed level stays completed when replayed.
  playerLevelProgressData = {};
  playerLevelProgressMode2Data = {};
}
