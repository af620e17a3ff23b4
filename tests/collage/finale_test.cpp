/*
 * Wins a level and follows its ending, from the dialogue to the button that leaves. One test steps
 * through the configured lines of the guide level; the other wins the last open level of a chapter
 * and leaves for the next chapter.
 */
#include "collage/collage_test.h"
#include "config/catalogue.h"
#include "foundation/quillory.h"

namespace {

using FinaleTest = CollageTest;

TEST_F(FinaleTest, TheStickersTalkOnAStageOneTapAtATime) {
  OpenIn(Difficulty::Easy);
  FinishLevel();
  Wait(2);
  Screenshot("finale-confetti");
  EXPECT_EQ(TryFind("Button_SettingButton"), nullptr);

  const auto& lines = Level().LevelConfig().EndingDialogue;
  WaitFor("DayDreamModeDialogController");
  for (int i = 0; const auto& line : lines) {
    Tap("DayDreamModeDialogController");  // only finishes the line
    Wait(0.5);
    EXPECT_EQ(Find<Text>("txtDialog").GetText(), line.Content_Ref->ZhCN);
    EXPECT_EQ(TryFind("Button_GameOver"), nullptr);
    if (i++ < 2) Screenshot("finale-dialogue-" + std::to_string(i));
    // This second tap moves on from the finished line, so a line takes two taps, and
    // Button_GameOver must stay away until the last one is done.
    Tap("DayDreamModeDialogController");
  }
  WatchFinale();
  ScreenshotEveryShape("finale-regular");
}

TEST_F(FinaleTest, TheLastLevelOfAChapterOfGroupsLeadsOnToTheNextDream) {
  constexpr int kChapter = 1014;
  const auto levelIds = Extensions::GetAllLevelIds(Quillory::TbChapter().Get(kChapter), Quillory::Tables());
  for (const int id : levelIds) {
    // The last level stays open, so that its win is what brings the chapter to 100%.
    if (id != levelIds.back()) Save().GetLevelData(id).levelStatus = LevelStatus::Completed;
  }
  Save().lastSelectedDayDreamChapterId = kChapter;
  Open(levelIds.back());
  FinishLevel();
  Node& leave = WatchFinale();
  ScreenshotEveryShape("finale-group");
  EXPECT_EQ(leave.Name(), "btnNextDream");
  EXPECT_EQ(Find<Text>("txtChapterProgress").GetText(), "100%");

  Tap(leave);
  WaitFor("Button_Back");
  EXPECT_EQ(PlayerDataManager::SelectedDayDreamChapterId().Value(), kChapter + 1);
}

}  // namespace
