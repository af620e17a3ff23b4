/*
 * Plays a new player's whole first session as one test: login, the guide level, the chapter pages,
 * a second level left unfinished and a change of settings, then a second launch that must find all
 * of it again. Each step starts from the screen and the save that the step before it left, so the
 * order cannot be changed. CollagePlayer plays inside the levels, while the menu steps tap nodes
 * and read them by name.
 */
#include "engine/audio/audio.h"
#include "engine/widgets/slider.h"
#include "menus/menu_test.h"
#include "support/collage_player.h"

using namespace QuilloryUI;

namespace {

constexpr int kGuideLevel = 10055;
constexpr int kSecondChapterLevel = 6;

using FirstPlayTest = MenuTest;

TEST_F(FirstPlayTest, FromAnEmptyFolderThroughTheGuideAndBackAfterARestart) {
  CollagePlayer collage(*this);
  Launch();
  ScreenshotEveryShape("home-signed-out");
  EXPECT_FALSE(TryFind("btnEnterGame") || TryFind("btnIOSLogin"));
  Tap("btnLogIn");
  WaitFor("btnEnterGame");
  EXPECT_FALSE(TryFind("btnDecorate") || TryFind("btnUnpack") || TryFind("btnLogIn"));
  Tap("btnEnterGame");
  collage.WaitUntilPlayable();
  EXPECT_FALSE(Panels::Get(Screens::LogIn));
  collage.FinishLevel();
  Tap(collage.WatchFinale());

  WaitFor("Button_NextChapter");
  ScreenshotEveryShape("chapter-page");
  EXPECT_TRUE(Entrance(kGuideLevel).Find("Layer1"));
  EXPECT_FALSE(Entrance(3).Find("Layer1"));
  EXPECT_EQ(Audio::CurrentMusic(), "BGM_Entrance");
  // Two turns forward and one back end one page past the start, hence the title of the second
  // chapter.
  for (const char* button : {"Button_NextChapter", "Button_NextChapter", "Button_PreviousChapter"}) Turn(button);
  EXPECT_EQ(TextOf("SelectGameModePanel/txtChapterTitle"), "第2个梦");

  Tap(Entrance(kSecondChapterLevel));
  Wait(2);
  ScreenshotEveryShape("loading-night");
  EXPECT_THAT(TextOf("Loading/txtHint"), testing::StartsWith("如果发现贴纸放错了顺序"));
  collage.WaitUntilPlayable();
  EXPECT_FALSE(TryFind("SelectGameModePanel") || TryFind("SelectLevelPanel"));

  Tap("Button_SettingButton");
  // A tap on the middle of the slider sets the volume to half, which the second launch checks.
  TapAt(CenterOf(WaitFor("Slider_MusicVolume")));
  Tap("btnSelectDifficulty");
  Tap(WaitFor("btnEasy"));
  Tap(WaitFor("CommonTipPanel/btnCancel"));
  // Cancelling the tip must leave the saved difficulty as it was.
  EXPECT_EQ(Save().selectedDifficultyV2.Value(), Difficulty::Normal);
  Tap("btnEasy");
  Tap(WaitFor("CommonTipPanel/btnConfirm"));
  EXPECT_FALSE(TryFind("SelectDifficultyPanel") || TryFind("SettingPanel"));

  Launch();
  WaitFor("btnEnterGame");
  ScreenshotEveryShape("home");
  // Still 1 after two launches, as the second one reuses the first login.
  EXPECT_EQ(signIn.loginPrompts, 1);
  EXPECT_NEAR(Audio::MusicVolume(), 0.5, 0.01);
  EXPECT_EQ(Save().GetLevelData(kSecondChapterLevel).levelStatus, LevelStatus::PlayButNotCompleted);
  Tap("btnEnterGame");
  Tap(WaitFor("Button_SettingButton"));
  EXPECT_EQ(TextOf("SelectGameModePanel/txtChapterTitle"), "第2个梦");
  EXPECT_EQ(TextOf("txtCurrDifficulty"), "轻松难度");
  Tap(WaitFor("Button_Close"));
  Turn("Button_PreviousChapter");
  EXPECT_TRUE(Entrance(kGuideLevel).Find("Layer1"));
}

}  // namespace
