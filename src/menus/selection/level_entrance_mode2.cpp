#include "menus/selection/level_entrance_mode2.h"

#include <fmt/core.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/graphics/pixels.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "room/level_cover.h"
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

  const PlayerLevelData& level = PlayerDataManager::playerGameData().GetLevelData(*levelId);
  const LevelStatus status = level.playerLevelProgressMode2Data.levelStatus;
  Sprite cover;
  if (status != LevelStatus::NeverPlay) {
    cover = PlayerDataManager::LoadTex(AssetName::LevelCoverInSaveFile(*levelId));
    if (!cover) cover = CoverFromSave(level);
  }
  image->SetSprite(cover ? cover : LockedCover(*levelId));
  GetNode().SetSize(kCoverSize);

  imgTempLevelName->GetNode().SetActive(status != LevelStatus::Completed);
  if (status != LevelStatus::Completed) {
    ShowAtRecordedSize(*imgTempLevelName, *loader_, "templevelname", fmt::format("TempLevelName{}", *levelId));
  }
}

Sprite LevelEntranceMode2::LockedCover(int levelId) const {
  return loader_->Load<Texture>("lockedlevelcover", AssetName::LockedLevelCover(levelId));
}

// A played room has no cover when it was never left, or when its save lost a placement that the cover showed. A
// finished room is drawn again from the layout that it keeps. One in progress can only be drawn by its own load, which
// judges where each item can stand, so until it is left again it shows its first look in the cast of an unfinished
// room: never an item that it no longer holds, nor the look of a room never entered.
Sprite LevelEntranceMode2::CoverFromSave(const PlayerLevelData& level) const {
  using namespace CustomPasteUtility;
  if (level.playerLevelProgressMode2Data.levelStatus == LevelStatus::Completed) {
    Sprite drawn = DrawRoomCover(
        level.LevelId, FinishedRoomCoverItems(level.playerCompletedLevelProgressMode2Data, *loader_), false, *loader_);
    try {
      PlayerDataManager::SaveTex(AssetName::LevelCoverInSaveFile(level.LevelId), drawn);
    } catch (const std::system_error& error) {  // it is drawn again next time
      Log::Warning("[LevelEntranceMode2] the cover of room {} is not kept: {}", level.LevelId, error.what());
    }
    return drawn;
  }
  const Sprite locked = LockedCover(level.LevelId);
  if (!locked) return nullptr;
  auto tinted = std::make_shared<Texture>(locked->ReadPixels(), locked->Name());
  DrawLevelCoverMask(*tinted, kUnfinishedTint);
  return tinted;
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
