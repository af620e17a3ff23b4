#include "collage/collage_test.h"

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
    Tap("DayDreamModeDialogController");
  }
  WatchFinale();
  ScreenshotEveryShape("finale-regular");
}

}  // namespace
