/*
 * Leads a player through the real menus by tapping nodes and waiting for those of the next screen.
 * `BeginAsRegular` comes first: it launches with `options` and readies the save. The ways into the
 * modes then start at the home screen; those into a collage and the clock share `TapEntrance`,
 * which opens the level's chapter through `EnterChapter`.
 */
#include "app/tourist.h"

#include <stdexcept>

#include "config/catalogue.h"
#include "foundation/global_configuration.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "menus/selection/level_entrance_prefab.h"
#include "support/collage_player.h"
#include "support/room_player.h"

using PlayerDataManager::playerGameData;

void Tourist::BeginAsRegular() {
  Launch(options);
  Tap(WaitFor("btnLogIn"));
  WaitFor("btnEnterGame");
  const auto& chapter = Quillory::TbChapter().Get(GlobalConfiguration::UnlockCustomModeChapterId);
  for (const int levelId : Extensions::GetAllLevelIds(chapter, Quillory::Tables())) {
    playerGameData().GetLevelData(levelId).levelStatus = LevelStatus::Completed;
  }
  playerGameData().completeGuide = playerGameData().hadShownDecorateUnlockArea = true;
  PlayerDataManager::Save();
  // The panel was already open when the save was changed behind its back, so it has to be updated
  // by hand.
  Panels::Get(QuilloryUI::Screens::LogIn)->UpdateView();
  Frames();
}

void Tourist::SkipTutorials() {
  RoomPlayer::SkipTutorials();
  CollagePlayer::SkipTutorials();
}

void Tourist::EnterChapter(int chapterId) {
  playerGameData().lastSelectedDayDreamChapterId = chapterId;
  PlayerDataManager::SelectedDayDreamPageIndex().Set(0);
  PlayerDataManager::SelectedDayDreamChapterId().Set(chapterId);
  Tap(WaitFor("btnEnterGame"));
  WaitFor("Button_Back");
}

// `EnterChapter` sets the page index to 0, and only the entrances under `Levels` at that moment
// are looked through, so a level that is not among them ends in the exception.
void Tourist::TapEntrance(int levelId) {
  EnterChapter(Utility::LevelId2ChapterId(levelId));
  for (auto* entrance : Find("Levels").GetComponentsInChildren<QuilloryUI::LevelEntrancePrefab>()) {
    if (entrance->LevelId() == levelId) return Tap(entrance->GetNode());
  }
  throw std::runtime_error("the page has no entrance of level " + std::to_string(levelId));
}

void Tourist::EnterCollage(int levelId) {
  TapEntrance(levelId);
  WaitUntil([] { return !TryFind("SelectGameModePanel"); });
  CollagePlayer(*this).WaitUntilPlayable();
}

void Tourist::EnterClock() {
  TapEntrance(kCompletedLevel);
  WaitFor("ClockModePanel/btnBack");
}

void Tourist::EnterRoom() {
  Tap(WaitFor("btnEnterGame"));
  Tap(WaitFor("Entrance1"));
  RoomPlayer(*this).WaitUntilPlayable();
}

void Tourist::EnterNewWork() {
  for (const char* button : {"btnDecorate", "CreateNewArea", "btnType1", "Room1", "btnConfirm"}) Tap(WaitFor(button));
  WaitFor("btnSaveAndExit");
}
