/*
 * Takes the home screen through its login states: signed out, signed in, expired, refused, and
 * signed in with a save that cannot be read. A test scripts the sign-in answer or damages a file,
 * a token or an expiry time, then launches or taps and checks which buttons, toasts and files
 * result. The data folder and the sign-in script outlive a launch, so what is stored before one is
 * what the next start meets. HomeTest holds the shared ways to log in and start again.
 */
#include "account/account_cache_store.h"
#include "account/login_manager.h"
#include "engine/io/files.h"
#include "engine/scene/screen.h"
#include "menus/menu_test.h"
#include "support/hint_watch.h"
#include "support/put_back.h"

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

  // Writes the save before launching, so that changes a test has made through Save() are there for
  // the new start to load.
  void Relaunch() {
    PlayerDataManager::Save();
    Launch();
    Frames(2);
  }

  // Moves both expiry times to the same moment, as a refresh token that is still valid could renew
  // the access token. A negative span such as -24h has run out before the launch, while 5s runs
  // out during it.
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
  // The script is changed without a new launch, so the second tap has to work on the very screen
  // that the cancelled login left.
  signIn.login = SignInScript::Answer::Accept;
  Tap(WaitFor("btnLogIn"));
  Tap(WaitFor("btnSetting"));
  Tap(WaitFor("SettingPanel/btnLogout"));
  WaitFor("btnLogIn");
  // Only the home screen may remain. A second panel would mean that the cancelled login or the
  // settings had left something open.
  EXPECT_EQ(Panels::AllOpen().size(), 1u);
}

TEST_F(HomeTest, AnUnreadableSaveIsLeftAloneAndTheCloudBringsItBack) {
  LogIn();
  Save().completeGuide = true;
  PlayerDataManager::Save();
  const std::string file = DataFolder() / PlayerDataManager::CurrentAccountFolder() / PlayerDataManager::kSaveFileName;
  // Uploads the intact save first, as this cloud copy is what the end of the test restores from.
  for (const char* button : {"btnCloudSaveFile", "btnLocal2Server", "btnConfirm"}) Tap(WaitFor(button));
  WaitFor("btnLocal2Server");  // once the upload has ended
  for (const char* button : {"btnClose", "btnLogout"}) Tap(WaitFor(button));
  Launch();
  // Broken only after the logout and the new launch, so that the next login is the one that meets
  // the damaged file.
  Files::Write(file, "{broken");

  // Both the login and the attempt to enter must show the notice, and each notice has to be
  // dismissed before the next button is tapped.
  for (const char* button : {"btnLogIn", "btnEnterGame"}) {
    Tap(WaitFor(button));
    Node& gotIt = WaitFor("btnGetit");
    EXPECT_THAT(TextOf("txtContent"), HasSubstr("存档无法读取"));
    Screenshot("home-unreadable-save");
    Tap(gotIt);
  }
  // The text must be unchanged, as a fresh save written over it would destroy what might still be
  // recovered.
  EXPECT_EQ(Files::Read(file), "{broken");

  for (const char* button : {"btnCloudSaveFile", "btnServer2Local", "btnConfirm"}) Tap(WaitFor(button));
  WaitFor("btnLocal2Server");
  for (const char* button : {"btnClose", "btnEnterGame"}) Tap(WaitFor(button));
  // Entering leads to the chapter page and not to the guide, which shows that completeGuide came
  // back with the cloud save.
  WaitFor("Button_NextChapter");
}

TEST_F(HomeTest, AnExpiredServerLoginIsBackInWithOneTapAndTheSameSave) {
  LogIn();
  Save().completeGuide = true;
  const std::string userId = AccountCacheStore::Data().UserId;
  RelaunchWithLoginEnding(-24h);
  // The state under test: the player still counts as signed in, but there is neither a server
  // login nor a loaded save. The checks below rely on all three.
  ASSERT_TRUE(LoginManager::IsSignedIn() && !LoginManager::HasServerLogin() && !PlayerDataManager::IsLoaded());
  EXPECT_FALSE(TryFind("btnEnterGame") || TryFind("btnCloudSaveFile") || TryFind("btnDecorate"));
  WaitUntil([] { return TryFind("txtToastContent"); });
  Wait(0.4);  // as the toast fades in
  Screenshot("home-login-expired");
  EXPECT_THAT(TakeToast(), HasSubstr("登录已经过期"));

  Tap("btnSetting");
  Screenshot("settings-without-save");
  EXPECT_FALSE(TryFind("Slider_MusicVolume") || TryFind("btnReportBug"));
  for (const char* button : {"Button_Close", "btnSurvey", "btnQuennet", "Button_Close"}) Tap(WaitFor(button));
  // Counted before the tap, so that the equality below proves the player came back without another
  // sign-in prompt.
  const int prompts = signIn.loginPrompts;
  Tap("btnLogIn");
  WaitFor("btnEnterGame");
  EXPECT_EQ(signIn.loginPrompts, prompts);
  EXPECT_EQ(AccountCacheStore::Data().UserId, userId);
  EXPECT_TRUE(PlayerDataManager::IsLoaded() && Save().completeGuide);
  WaitFor("btnDecorate");
}

TEST_F(HomeTest, OnlyASignedInPlayerIsOfferedTheLogout) {
  Launch();
  WaitFor("btnLogIn");
  EXPECT_FALSE(TryFind("btnLogout"));
  Screenshot("home-signed-out");
  Tap("btnLogIn");
  Tap(WaitFor("btnLogout"));
  WaitFor("btnLogIn");
  EXPECT_FALSE(TryFind("btnLogout"));
}

TEST_F(HomeTest, AFailedLoginSaysWhyAndTheNextTapTriesAgain) {
  // Makes a step that writes an empty JSON object, which parses but lacks the content the reader
  // needs. The parent folder is created first, since it may not exist yet.
  const auto writeFile = [this](const char* name) {
    return [this, name] {
      std::filesystem::create_directories((DataFolder() / name).parent_path());
      Files::Write(DataFolder() / name, "{}");
    };
  };
  struct Case {
    const char* name;
    std::function<void()> spoil;
    const char* says;
    /// The file on this device that cannot be read, if any. While it cannot, the same tap cannot work later.
    const char* unreadableFile = nullptr;
  };
  // The first two failures can pass by themselves, so their toasts must offer another try. The
  // last two name a file that stays unreadable, so their toasts must not offer one, and the log
  // must give the path.
  const Case cases[] = {
      {"offline", [this] { buildSettings.server_url = "http://127.0.0.1:1"; }, "与服务器的连接出了问题"},
      {"sign-in-refused", [this] { signIn.login = SignInScript::Answer::Fail; }, "TapTap 登录没有成功"},
      {"sign-in-file-of-another-shape", writeFile("local_sign_in.json"), "本机的登录文件无法读取",
       "local_sign_in.json"},
      {"server-file-of-another-shape", writeFile("local_server/accounts.json"), "本机服务器的账号文件无法读取",
       "local_server/accounts.json"},
  };
  for (const Case& test : cases) {
    test.spoil();
    Launch();
    const LogCapture log;
    Tap(WaitFor("btnLogIn"));
    WaitUntil([] { return TryFind("txtToastContent"); });
    Wait(0.4);  // as the toast fades in
    // Compares the pointers and not the text, which works because test refers to an element of
    // cases itself.
    if (test.name == cases[0].name || test.unreadableFile) Screenshot(std::string("home-login-") + test.name);
    const std::string toast = TextOf("txtToastContent");
    EXPECT_THAT(toast, HasSubstr(test.says)) << test.name;
    EXPECT_EQ(toast.find("再试") != std::string::npos, !test.unreadableFile) << toast;
    if (test.unreadableFile) {
      const std::string path = DataFolder() / test.unreadableFile;
      EXPECT_THAT(log.lines, testing::Contains(HasSubstr(path))) << test.name;
      // The login must leave the unreadable file as it found it.
      EXPECT_EQ(Files::Read(path), "{}") << test.name;
    }
    WaitFor("btnLogIn");
    EXPECT_FALSE(LoginManager::IsSignedIn());

    // Undoes every kind of spoiling whichever case ran, so that the next case fails for its own
    // reason alone. Removing a file or folder that does not exist is no error here.
    buildSettings.server_url.clear();
    signIn.login = SignInScript::Answer::Accept;
    std::filesystem::remove_all(DataFolder() / "local_server");
    std::filesystem::remove(DataFolder() / "local_sign_in.json");
  }
  LogIn();
}

TEST_F(HomeTest, ACloudSaveRecordThatCannotBeReadIsLeftAloneAndSaidSoWithoutARetry) {
  LogIn();
  for (const char* button : {"btnCloudSaveFile", "btnLocal2Server", "btnConfirm"}) Tap(WaitFor(button));
  WaitFor("btnLocal2Server");
  EXPECT_THAT(TextOf("txtSyncResult"), HasSubstr("已成功"));
  Tap("btnClose");
  const std::string shelf = DataFolder() / "local_server/saves" / AccountCacheStore::Data().UserId;
  const std::string record = shelf + "/latest.json";
  Files::Write(record, "{broken");
  // One upload has left one pack. The same list is compared at the end to show that the refused
  // upload neither adds nor removes any.
  const std::vector<std::string> packs = Files::List(shelf, ".gz");
  ASSERT_EQ(packs.size(), 1u);

  const LogCapture log;
  Tap("btnCloudSaveFile");
  WaitFor("btnLocal2Server");
  // The panel shows its buttons before the cloud information has arrived, so the test waits for
  // the text itself.
  WaitUntil([] { return TextOf("txtCloudInfo").find("读取失败") != std::string::npos; });
  EXPECT_THAT(TextOf("txtCloudInfo"), HasSubstr("云存档文件无法读取"));
  for (const char* button : {"btnLocal2Server", "btnConfirm"}) Tap(WaitFor(button));
  WaitFor("btnLocal2Server");
  Screenshot("cloud-save-record-unreadable");
  const std::string line = TextOf("txtSyncResult");
  EXPECT_THAT(line, HasSubstr("云存档文件无法读取"));
  // Trying again cannot mend a broken record, so the message must not suggest it.
  EXPECT_EQ(line.find("再试"), std::string::npos) << line;
  EXPECT_THAT(log.lines, testing::Contains(HasSubstr(record)));
  EXPECT_EQ(Files::Read(record), "{broken");
  EXPECT_EQ(Files::List(shelf, ".gz"), packs);
}

TEST_F(HomeTest, ALoginThatEndsDuringTheStartLeadsToAFreshHomeScreenThatSaysSo) {
  LogIn();
  RelaunchWithLoginEnding(5s);
  WaitFor("btnLogIn");
  // The two panels are the home screen and the toast. They are counted before TakeToast closes the
  // toast.
  EXPECT_EQ(Panels::AllOpen().size(), 2u);
  EXPECT_THAT(TakeToast(), HasSubstr("登录已经过期"));
}

TEST_F(HomeTest, ALoginThatHasRunOutDropsThePlayerToTheLoginWithAWordAndOneTapBringsThemBack) {
  // In the first case the refresh token has not expired but is unknown to the server, so the
  // refusal has to come from there. In the second the expiry times alone rule out a renewal.
  const std::pair<const char*, std::function<void(AccountCacheData&)>> cases[] = {
      {"refresh-refused",
       [](AccountCacheData& cache) {
         cache.AccessExpiresUtc = Time::Now() - 1h;
         cache.RefreshToken = "one that the server has never issued";
       }},
      {"both-tokens-expired",
       [](AccountCacheData& cache) { cache.AccessExpiresUtc = cache.RefreshExpiresUtc = Time::Now() - 1h; }},
  };
  for (const auto& [name, spoil] : cases) {
    LogIn();
    const std::string userId = AccountCacheStore::Data().UserId;
    // Changes the login data in memory while the home screen is open, so the loss shows up when
    // the cloud panel is opened and not at a launch.
    spoil(AccountCacheStore::Data());
    Tap("btnCloudSaveFile");
    WaitFor("btnLogIn");
    EXPECT_FALSE(LoginManager::IsSignedIn()) << name;
    Wait(0.4);  // as the toast fades in
    if (name == cases[0].first) Screenshot("home-login-ran-out");
    EXPECT_THAT(TakeToast(), HasSubstr("登录已经过期")) << name;

    Tap("btnLogIn");
    WaitFor("btnCloudSaveFile");
    EXPECT_EQ(AccountCacheStore::Data().UserId, userId) << name;
    // Logs out so that the next case finds the login button that LogIn taps.
    Tap("btnLogout");
    WaitFor("btnLogIn");
    EXPECT_FALSE(TryFind("txtToastContent")) << "a logout that the player asks for needs no word";
  }
}

TEST_F(HomeTest, TheGuideStartsOnceAndInItsOwnChapter) {
  // Withholds the compliance answer, so the check stays pending until ReportCompliance delivers it
  // below.
  signIn.complianceCode.reset();
  LogIn();
  RecordEvents();
  // Starts from another chapter, so that the final 1001 can only come from the guide's start.
  PlayerDataManager::SelectedDayDreamChapterId().Set(1002);
  const Vec2 enter = CenterOf(Find("btnEnterGame"));
  TapAt(enter);
  // A second tap during the pending check must not ask again, and the third one, after the answer,
  // must not start the level twice.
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

TEST_F(HomeTest, TheGuidesLoadingHintKeepsClearOfTheMoonOnEveryShape) {
  constexpr double kSlowFrameSeconds = 0.1;  // the guide loads in fewer frames than the hint waits
  LogIn();
  for (const Vec2Int size : HintWatch::kWindowSizes) {
    // Each size needs its own launch, because the pass before it has left the home screen for the
    // guide.
    Launch();
    Screen::SetWindowSize(size);
    // Declared after the launch and inside the loop, so the long frames cover only the loading of
    // this one size.
    const PutBack slowly(frameSeconds, kSlowFrameSeconds);
    Tap(WaitFor("btnEnterGame"));
    HintWatch(*this, "LogInPanel/Loading").ExpectClear(fmt::format("{}x{}", size.x, size.y));
  }
}

TEST_F(HomeTest, TheDecorateModeUnlocksWithTheFirstChapterAndIsAnnouncedOnce) {
  LogIn();
  Save().completeGuide = true;
  Relaunch();
  Tap("btnDecorate");
  EXPECT_THAT(TextOf("txtContent"), HasSubstr("《云边花园》"));
  Screenshot("home-decorate-locked");

  // Completing chapter 1001 is all that changes between the locked and the unlocked screen.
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
  // Enters the rooms, goes back and enters again. The compliance check passed on the first entry
  // must serve for the second, so the count stays at 1.
  for (const char* button : {"btnEnterGame", "Button_Back", "btnEnterGame"}) Tap(WaitFor(button));
  WaitFor("SelectLevelMode2Panel/Entrance1");
  EXPECT_EQ(signIn.complianceChecks, 1);
}

}  // namespace
