#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/observable.h"
#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "foundation/feature_toggle_data.h"
#include "foundation/player_level_data.h"

struct PlayerSettings {
  /// From 0 to 1.
  float musicVolume = 1;
  float soundEffectVolume = 1;
  bool isVibrationOn = true;
  bool showTweezer = true;
  bool showGrayHintInNormalDifficulty = false;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(musicVolume, soundEffectVolume, isVibrationOn, showTweezer, showGrayHintInNormalDifficulty)
};

/// One day's total of focused time.
struct PlayerFocusData {
  /// The local date of a moment, in the form of `date`.
  static int DateOf(Time::Date moment);
  /// Begins a new day's total, which is 0.
  void StartDay(int newDate) {
    day = newDate % 100;
    date = newDate;
    focusTimeLength = 0;
  }

  /// The day of the month, which is all that older builds keep and read.
  int day = 0;
  /// The local date, as year × 10000 + month × 100 + day; 0 in a save that kept only the day.
  int date = 0;
  /// Seconds.
  float focusTimeLength = 0;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(day, date, focusTimeLength)
};

struct ClockModeSettingData {
  ClockMode selectedClockMode = ClockMode::Clock;
  /// 0 is the rain, any other the sea.
  int selectedBgmId = 0;
  int selectedModeId = 0;
  /// 0 is twelve hours, 1 twenty-four.
  int timeFormatId = 1;
  bool displaySeconds = false;
  int attentionSpanDropdownValue = 0;
  int shortBreakSpanDropdownValue = 0;
  int longBreakSpanDropdownValue = 0;
  int pomodoroCycleDropdownValue = 0;
  /// Seconds. A new save has the first option of each of the settings' dropdowns.
  int attentionSpan = 25 * 60;
  int shortBreakDuration = 5 * 60;
  int longBreakDuration = 15 * 60;
  /// Focus spans to each long break.
  int pomodoroCycle = 4;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(selectedClockMode, selectedBgmId, selectedModeId, timeFormatId, displaySeconds,
              attentionSpanDropdownValue, shortBreakSpanDropdownValue, longBreakSpanDropdownValue,
              pomodoroCycleDropdownValue, attentionSpan, shortBreakDuration, longBreakDuration, pomodoroCycle)
};

/// The save of one account. Whoever changes it calls `PlayerDataManager::Save` afterwards.
///
/// A field's name is its key in the file, and a field that the file lacks keeps the default given here. Keys of a newer
/// build stay in each record's `unknownKeys`, so that every write keeps them.
struct PlayerGameData {
  /// As a level id, stands for the selected level.
  static constexpr int kSelectedLevel = -1;

  /// Makes the record when there is none, and throws for a level that the tables lack.
  /// The reference holds until the next load.
  PlayerLevelData& GetLevelData(int levelId = kSelectedLevel);
  PlayerLevelProgressData& GetLevelProgressData(int levelId = kSelectedLevel);
  PlayerLevelLogData& GetLevelLogData(int levelId = kSelectedLevel);

  /// For a level that was never played.
  void UpdateLevelDataOnFirstTimeEnter(int levelId);
  /// Whether all its levels are completed. Throws for an unknown chapter.
  bool CompletedChapter(int chapterId, GameMode mode);
  /// Each call moves on to the next of the mode's hints. -1 for a mode that has none.
  int GetNextLoadingHintIndex(GameMode mode);

  /// The save's own identity in analytics, which is not the account's.
  std::string userId = Crypto::NewGuid();
  std::map<int, PlayerLevelData> levelId2LevelDataDic;

  // What the player has been shown.
  bool completeGuide = false;
  bool layerIntro1Displayed = false;
  bool layerIntro2Displayed = false;
  bool multiTouchGuide = false;
  bool completeRevertWarningStickerGuide = false;
  bool completeDayDreamModeLossPrevStickerGuide = false;
  bool completeHardDifficultyBluePrintGuide = false;
  bool completeRevertAllWarningStickerGuide = false;
  bool completeClickDayDreamNextChapterGuide = false;
  bool hadShowNewMode2LevelUnlockedPanel = false;
  bool need2ShowNewMode2LevelUnlockedPanel = false;
  bool completedCleanModeGuide = false;
  bool completedUnpackModeGuide = false;
  bool completedUncorrectRoomItemPosGuide = false;
  int DayDreamLoadingHintIndex = 0;
  int UnpackLoadingHintIndex = 0;
  bool ClickFennickAD = false;
  bool hadShownDecorateUnlockArea = false;

  std::vector<std::string> decorateSaveIds;
  std::set<std::string> decorateMarkedStickerIds;
  /// Completed levels whose decorate stickers are still to be announced.
  std::vector<int> pendingNewDecorateUnlockLevelIds;

  PlayerSettings playerSettings;
  PlayerFocusData pomodoroTimeData;
  PlayerFocusData stopwatchTimeData;
  ClockModeSettingData clockModeSettingData;
  FeatureToggleData featureToggleData;
  Observable<Difficulty> selectedDifficultyV2{Difficulty::Normal};

  /// The version of the build that last loaded the save, as `PlayerDataManager::VersionToInt` gives it.
  int versionInt = 0;
  /// The level most recently entered for the first time.
  int lastPlayedLevelId = -1;
  int lastSelectedDayDreamChapterId = -1;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(userId, levelId2LevelDataDic, completeGuide, layerIntro1Displayed, layerIntro2Displayed, multiTouchGuide,
              completeRevertWarningStickerGuide, completeDayDreamModeLossPrevStickerGuide,
              completeHardDifficultyBluePrintGuide, completeRevertAllWarningStickerGuide,
              completeClickDayDreamNextChapterGuide, hadShowNewMode2LevelUnlockedPanel,
              need2ShowNewMode2LevelUnlockedPanel, completedCleanModeGuide, completedUnpackModeGuide,
              completedUncorrectRoomItemPosGuide, DayDreamLoadingHintIndex, UnpackLoadingHintIndex, ClickFennickAD,
              hadShownDecorateUnlockArea, decorateSaveIds, decorateMarkedStickerIds, pendingNewDecorateUnlockLevelIds,
              playerSettings, pomodoroTimeData, stopwatchTimeData, clockModeSettingData, featureToggleData,
              selectedDifficultyV2, versionInt, lastPlayedLevelId, lastSelectedDayDreamChapterId)
};
