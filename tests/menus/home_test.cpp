#include "account/account_cache_store.h"
#include "account/login_manager.h"
#include "engine/io/files.h"
#include "menus/menu_test.h"

using namespace QuilloryUI;
using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

class HomeTest : public MenuTest {
 protected:
  void LogIn(LaunchOptions options = {}) {
    Launch(std::move(options));
    Tap(WaitFor("btnLogIn"));
    WaitFor("btnEnterGame");
  }

  void Relaunch() {
    PlayerDataManager::Save();
    Launch();
    Frames(2);
  }

  void RelaunchWithLoginEnding(std::chrono::seconds fromNow) {
    AccountCacheStore::Data().RefreshExpiresUtc = AccountCacheStore::Data().AccessExpiresUtc = Time::Now() + fromNow;
    AccountCacheStore::Save();
    Relaunch();
  }
};

TEST_F(HomeTest, ACancelledLoginLeavesTheScreenUsable) {
  signIn.login = SignInScript::Answer::Cancel;
  Launch();
  Tap(WaitFor("btnLogIn"));
  signIn.login = SignInScript::Answer::Accept;
  Tap(WaitFor("btnLogIn"));
  Tap(WaitFor("btnSetting"));
  Tap(WaitFor("SettingPanel/btnLogout"));
  WaitFor("btnLogIn");
  EXPECT_EQ(Panels::AllOpen().size(), 1u);
}

TEST_F(HomeTest, AnUnreadableSaveIsLeftAloneAndTheCloudBringsItBack) {
  LogIn();
  Save().completeGuide = true;
  PlayerDataManager::Save();
  const std::string file = DataFolder() / PlayerDataManager::CurrentAccountFolder() / PlayerDataManager::kSaveFileName;
  for (const char* button : {"btnCloudSaveFile", "btnLocal2Server", "btnConfirm", "btnClose", "btnLogout"})
    Tap(WaitFor(button));
  Launch();
  Files::Write(file, "{broken");

  for (const char* button : {"btnLogIn", "btnEnterGame"}) {
    Tap(WaitFor(button));
    Node& gotIt = WaitFor("btnGetit");
    EXPECT_THAT(TextOf("txtContent"), HasSubstr("存档无法读取"));
    Screenshot("home-unreadable-save");
    Tap(gotIt);
  }
  EXPECT_EQ(Files::Read(file), "{broken");

  for (const char* button : {"btnCloudSaveFile", "btnServer2Local", "btnConfirm", "btnClose", "btnEnterGame"})
    Tap(WaitFor(button));
  WaitFor("Button_NextChapter");
}

TEST_F(HomeTest, WithAnExpiredServerLoginEveryButtonIsSafeAndTheLogoutLeadsOut) {
  LogIn();
  RelaunchWithLoginEnding(-24h);
  ASSERT_TRUE(LoginManager::IsSignedIn() && !PlayerDataManager::IsLoaded());

  for (const char* button : {"btnEnterGame", "btnCloudSaveFile"}) Tap(button);
  EXPECT_EQ(Panels::AllOpen().size(), 1u);
  Tap("btnSetting");
  Screenshot("settings-without-save");
  EXPECT_FALSE(TryFind("Slider_MusicVolume") || TryFind("btnReportBug"));
  for (const char* button : {"Button_Close", "btnSurvey", "btnQuennet", "Button_Close", "btnLogout", "btnLogIn"})
    Tap(WaitFor(button));
  WaitUntil(PlayerDataManager::IsLoaded);
}

TEST_F(HomeTest, ALoginThatEndsDuringTheStartLeadsToAFreshHomeScreen) {
  LogIn();
  RelaunchWithLoginEnding(5s);
  WaitFor("btnLogIn");
  EXPECT_EQ(Panels::AllOpen().size(), 1u);
}

TEST_F(HomeTest, TheGuideStartsOnceAndInItsOwnChapter) {
  signIn.complianceCode.reset();
  LogIn();
  RecordEvents();
  PlayerDataManager::SelectedDayDreamChapterId().Set(1002);
  const Vec2 enter = CenterOf(Find("btnEnterGame"));
  TapAt(enter);
  TapAt(enter);
  EXPECT_FALSE(Panels::Get(Screens::GameMain));
  ReportCompliance(TapTapSdk::kCompliancePassed);
  Frames(2);
  TapAt(enter);
  WaitUntil([] { return !Panels::Get(Screens::LogIn); });

  EXPECT_EQ(signIn.complianceChecks, 1);
  EXPECT_THAT(events, testing::Contains(HasSubstr("StickerEventEnterLevel")).Times(1));
  EXPECT_EQ(PlayerDataManager::SelectedDayDreamChapterId().Value(), 1001);
}

TEST_F(HomeTest, TheDecorateModeUnlocksWithTheFirstChapterAndIsAnnouncedOnce) {
  LogIn();
  Save().completeGuide = true;
  Relaunch();
  Tap("btnDecorate");
  EXPECT_THAT(TextOf("txtContent"), HasSubstr("《云边花园》"));
  Screenshot("home-decorate-locked");

  CompleteChapter(1001);
  Relaunch();
  ScreenshotEveryShape("home-decorate-unlocked");
  Tap("btnconfirmUnlockDecorate");
  Launch();
  Tap(WaitFor("btnDecorate"));
  EXPECT_TRUE(TryFind("SelectDecorateModeSaveFilePanel") && !TryFind("LogInPanel"));
}

TEST_F(HomeTest, TheLaunchOptionLeadsToTheRoomsAndTheCheckIsAskedOnce) {
  LogIn({.mode = GameMode::Unpack});
  Save().completeGuide = true;
  for (const char* button : {"btnEnterGame", "Button_Back", "btnEnterGame"}) Tap(WaitFor(button));
  WaitFor("SelectLevelMode2Panel/Entrance1");
  EXPECT_EQ(signIn.complianceChecks, 1);
}

}  // namespace
