/*
 * Checks the rules that the player's record keeps: how a status may change, when a chapter counts
 * as done, and what a loaded value out of range turns into. Most tests change the record returned
 * by Save or load a text through LoadText, then read the result from the same record. The last one
 * follows the events sent for levels, a guide and a resumed game.
 */
#include "engine/io/json.h"
#include "engine/platform/application.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/quillory.h"
#include "foundation/record_utility.h"
#include "foundation/save_test.h"
#include "guides/guide_manager.h"

namespace {

using testing::ElementsAre;
using RecordsTest = SaveTest;

constexpr int kLevel = 10055;
constexpr int kChapter = 1001;

TEST_F(RecordsTest, AStatusOnlyRisesAndAFirstCompletionQueuesItsStickersOnce) {
  PlayerLevelData& level = Save().GetLevelData(kLevel);
  // The step back from Completed is ignored, and the second Completed changes nothing, so the
  // level is queued once.
  for (const LevelStatus status : {LevelStatus::Completed, LevelStatus::PlayButNotCompleted, LevelStatus::Completed})
    level.SetMaxLevelStatus(status);
  EXPECT_EQ(level.levelStatus, LevelStatus::Completed);
  EXPECT_THAT(Save().pendingNewDecorateUnlockLevelIds, ElementsAre(kLevel));
  EXPECT_THROW(Save().GetLevelData(424242), std::out_of_range);
}

TEST_F(RecordsTest, AChapterWithEmptySlotsCanBeCompleted) {
  EXPECT_EQ(Utility::GetChapterProgress(kChapter), 0);
  Save().GetLevelProgressData(kLevel).lastSectionId = 2;
  // Reaching section 2 of one level counts for something, but for less than half of the chapter.
  EXPECT_THAT(Utility::GetChapterProgress(kChapter), testing::AllOf(testing::Gt(0), testing::Lt(50)));

  for (const auto& slot : Quillory::TbChapter().Get(kChapter).LevelList.at(0)) {
    // -1 marks an empty slot; it has no level to complete, and counting it would keep the chapter
    // from ever reaching 100.
    if (slot.LevelId == -1) continue;
    // Checked before each level is completed, so the chapter turns complete with the last one and
    // not sooner.
    EXPECT_FALSE(Save().CompletedChapter(kChapter, GameMode::Level));
    Save().GetLevelData(slot.LevelId).SetMaxLevelStatus(LevelStatus::Completed);
  }
  EXPECT_TRUE(Save().CompletedChapter(kChapter, GameMode::Level));
  EXPECT_EQ(Utility::GetChapterProgress(kChapter), 100);
}

TEST_F(RecordsTest, AnotherDifficultyDropsOnlyTheSectionInProgress) {
  PlayerDataManager::selectedLevelId() = kLevel;
  PlayerLevelProgressData progress{.pastedStickerInfos = {{"10055-1", "10055-1"}, {"10055-9", "10055-9"}},
                                   .lastPlayedDifficulty = Difficulty::Hard,
                                   .lastSectionId = 2};
  // The difficulty played last is Hard and the selected one differs, so section 2 starts over:
  // 10055-9 goes, and 10055-1 from before it stays.
  progress.ClearSectionProgressIfDifficultyChanged();
  EXPECT_THAT(progress.pastedStickerInfos, ElementsAre(testing::Field(&PastedStickerInfo::stickerId, "10055-1")));
}

TEST_F(RecordsTest, ValuesThatWouldTripAScreenTakeTheirDefaults) {
  LoadText(R"({"userId":null, "completeGuide":"yes", "selectedDifficultyV2":999, "DayDreamLoadingHintIndex":-3,
               "playerSettings":{"musicVolume":7, "soundEffectVolume":0.5}, "decorateSaveIds":[null, 4],
               "clockModeSettingData":{"selectedClockMode":9, "pomodoroCycle":0},
               "levelId2LevelDataDic":{"x":{}, "3":null, "10055":{"levelStatus":1, "playerLevelProgressData":{"lastSectionId":40}}}})");
  // A null id is replaced by one that is not empty, and the text yes does not count as true.
  EXPECT_FALSE(Save().userId.empty() || Save().completeGuide);
  EXPECT_EQ(Save().selectedDifficultyV2.Value(), Difficulty::Normal);
  EXPECT_EQ(Save().GetNextLoadingHintIndex(GameMode::Level), 0);
  EXPECT_EQ(Save().playerSettings.musicVolume, 1);
  EXPECT_EQ(Save().playerSettings.soundEffectVolume, 0.5f);
  EXPECT_TRUE(Save().decorateSaveIds.empty());
  // Comparing the written JSON covers all the written fields at once, so neither the mode 9 nor
  // the cycle 0 survives.
  EXPECT_EQ(Json::Write(Save().clockModeSettingData), Json::Write(ClockModeSettingData()));
  // The entries x and null beside it do no harm to this one, and only its section 40 falls back to
  // 1.
  EXPECT_EQ(Save().GetLevelData(kLevel).levelStatus, LevelStatus::PlayButNotCompleted);
  EXPECT_EQ(Save().GetLevelProgressData(kLevel).lastSectionId, 1);
}

TEST_F(RecordsTest, AFieldCanBeSetByItsName) {
  // The double is converted to the field's float; an unknown name throws instead of being passed
  // over.
  Extensions::SetReadonlyField(Save().playerSettings, "musicVolume", 0.25);
  EXPECT_EQ(Save().playerSettings.musicVolume, 0.25f);
  EXPECT_THROW(Extensions::SetReadonlyField(Save().playerSettings, "loudness", 1), std::invalid_argument);
}

TEST_F(RecordsTest, EventsCarryTheirPrefixTheSavesIdAndTheirCounts) {
  std::vector<std::string> events;
  Save().userId = "me";
  EventTrackManager::Init();
  EventTrackManager::Captured().Register(Lifetime::WholeRun(),
                                         [&](const std::string& name, const JsonObject& properties) {
                                           events.push_back(name + ": " + EventTrackManager::DictToString(properties));
                                         });
  PlayerDataManager::selectedLevelId() = kLevel;
  EventTrackManager::AddEnterLevelTrack();
  EventTrackManager::AddEnterLevelTrack();
  // The start and the two steps give a single event, with action=1.
  GuideManager::StartGuide(GuideManager::UnpackModeGuide);
  for (int step = 1; step <= 2; ++step) GuideManager::RunNextStep(GuideManager::UnpackModeGuide);
  // False means the game is back from a pause, which is reported as entering it.
  Application::PauseChanged().Raise(false);

  EXPECT_THAT(events, ElementsAre("StickerEventEnterLevel: user_id=me, level_id=1001-10055, enter_count=1",
                                  "StickerEventEnterLevel: user_id=me, level_id=1001-10055, enter_count=2",
                                  "StickerEventUnpackGuide: user_id=me, action=1",
                                  "StickerEventEnterGame: user_id=me, is_new_user=false"));
}

}  // namespace
