#include "menus/selection/level_entrance_mode2.h"

#include <fmt/core.h>

#include "engine/core/time.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "ui/art.h"

namespace QuilloryUI {

void LevelEntranceMode2::Init(int index, Loader& loader) {
  index_ = index;
  loader_ = &loader;
  button->onClick.Register(this, [this] { OnButtonClick(); });
}

void LevelEntranceMode2::Refresh(int chapterId) {
  chapterId_ = chapterId;
  UpdateLevelState();
}

std::optional<int> LevelEntranceMode2::TryGetLevelId() const {
  const auto* chapter = Quillory::TbChapterMode2().GetOrDefault(chapterId_);
  if (!chapter || index_ >= chapter->LevelIdList.size()) return std::nullopt;
  const int levelId = chapter->LevelIdList[index_];
  return Utility::LevelId2GameMode(levelId) == GameMode::Unpack ? std::optional(levelId) : std::nullopt;
}

void LevelEntranceMode2::UpdateLevelState() {
  constexpr Vec2 kCoverSize{546, 772};

  const std::optional<int> levelId = TryGetLevelId();
  GetNode().SetActive(levelId.has_value());
  if (!levelId) return;

  const LevelStatus status =
      PlayerDataManager::playerGameData().GetLevelData(*levelId).playerLevelProgressMode2Data.levelStatus;
  Sprite cover;
  if (status != LevelStatus::NeverPlay) cover = PlayerDataManager::LoadTex(AssetName::LevelCoverInSaveFile(*levelId));
  image->SetSprite(cover ? cover : loader_->Load<Texture>("lockedlevelcover", AssetName::LockedLevelCover(*levelId)));
  GetNode().SetSize(kCoverSize);

  imgTempLevelName->GetNode().SetActive(status != LevelStatus::Completed);
  if (status != LevelStatus::Completed) {
    ShowAtRecordedSize(*imgTempLevelName, *loader_, "templevelname", fmt::format("TempLevelName{}", *levelId));
  }
}

void LevelEntranceMode2::OnButtonClick() {
  const std::optional<int> levelId = TryGetLevelId();
  if (!levelId) return;
  PlayerDataManager::selectedLevelId() = *levelId;
  PlayerLevelData& level = PlayerDataManager::playerGameData().GetLevelData();
  LevelStatus& status = level.playerLevelProgressMode2Data.levelStatus;

  if (status == LevelStatus::Completed) {
    AddEnterClockTrack();
    return EnterGame(EnterGameType::ClockMode);
  }
  if (status == LevelStatus::NeverPlay) {
    level.playerLevelLogData.timeStamp = Time::UnixMilliseconds();
    level.SetMaxLevelStatus(LevelStatus::PlayButNotCompleted);
    status = LevelStatus::PlayButNotCompleted;
    PlayerDataManager::Save();
  }
  EventTrackManager::AddEnterUnpackLevelTrack();
  EnterGame(EnterGameType::Quillory);
}

void LevelEntranceMode2::EnterGame(EnterGameType type) {
  PlayPressAnimation(GetNode());
  LeaveMenusFor(type);
}

}  // namespace QuilloryUI
