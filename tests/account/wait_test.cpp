#include "account/login_manager.h"
#include "account_test.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "ui/dialogs/behaviour_mask_panel.h"

namespace {

using namespace std::chrono_literals;
using QuilloryUI::BehaviourMaskPanel;
using Reply = ScriptedServer::Reply;

constexpr auto Data = ScriptedServer::Data;
constexpr auto Held = ScriptedServer::Held;
constexpr const char* kLogin = "/v1/auth/taptap/login";
constexpr const char* kRefresh = "/v1/auth/refresh";
constexpr const char* kSession = "/v1/auth/session";
const Reply kSessionAnswer = Data(R"({"user_id":"u1","access_expires_at":"2030-01-01T00:00:00Z"})");

bool IsBlocked() { return Player::TryFind("BehaviourMaskPanel") != nullptr; }

/// The home screen, at a server whose answers the test writes.
class WaitTest : public GameTest {
 protected:
  WaitTest() {
    buildSettings.server_url = server.url;
    server.On(kLogin, {ScriptedServer::Login()});
    server.On(kSession, {kSessionAnswer});
  }
  ~WaitTest() override { Quit(); }

  void LogIn() {
    Launch();
    Tap(WaitFor("btnLogIn"));
    WaitFor("btnCloudSaveFile");
    server.TakeCalls();
  }

  /// Waits for the toast that has come, and gives its text.
  std::string Toast() {
    WaitUntil([] { return !Toasts().empty(); });
    return Toasts().back().text;
  }

  ScriptedServer server;
};

TEST_F(WaitTest, ACallThatTheServerStretchesGivesTheScreenBackWithinOneLimit) {
  LogIn();
  // The access token has run out, and the server takes all but the whole limit over each step of the call.
  Cache().AccessExpiresUtc = Time::Now() - 1h;
  server.On(kRefresh, {Held(Data(ScriptedServer::Tokens("2"))), Held(Data(ScriptedServer::Tokens("3")))});
  server.On(kSession, {Held({401, ""}), Held(kSessionAnswer)});
  const OwnPace paced = PaceTheNetwork();
  Tap("btnCloudSaveFile");
  EXPECT_LE(AnswerHeldAfter(*this, server, {28}, [] { return !IsBlocked(); }), 31);
  EXPECT_EQ(Toast(), "云存档登录失败 (code: http_0)");
  EXPECT_TRUE(LoginManager::HasServerLogin());
  EXPECT_EQ(Cache().RefreshToken, "refresh-2");
}

TEST_F(WaitTest, AWaitOnTheServerShowsItselfAndTheCancelButtonOrTheBackKeyEndsIt) {
  struct Case {
    const char* button;
    /// Empty for the cancel button.
    std::string key;
    /// Whether the cloud save's session check waits for a refresh rather than for its own answer.
    bool refreshes = false;
  };
  const Case cases[] = {
      {"btnCloudSaveFile", "", true}, {"btnCloudSaveFile", "Escape"}, {"btnLogIn", ""}, {"btnLogIn", "AC Back"}};
  for (const auto& [button, key, refreshes] : cases) {
    const bool isLogin = button == std::string("btnLogIn");
    SCOPED_TRACE(std::string(button) + " " + key);
    server.On(kSession, {kSessionAnswer});
    if (isLogin) {
      Launch();
      server.On(kLogin, {Held(ScriptedServer::Login()), ScriptedServer::Login()});
    } else if (refreshes) {
      LogIn();
      Cache().AccessExpiresUtc = Time::Now() - 1h;
      // The server takes the refresh token as soon as the refresh reaches it, whether or not its answer is awaited.
      server.On(kRefresh, {Held(Data(ScriptedServer::Tokens("2"))), {401, ""}});
    } else {
      LogIn();
      server.On(kSession, {Held(kSessionAnswer), kSessionAnswer});
    }
    {
      // Until the held answer goes, the frames run on without it.
      const OwnPace paced = PaceTheNetwork();
      Tap(WaitFor(button));
      CreepUntilHeld(*this, server);
      Wait(0.8);
      ASSERT_TRUE(IsBlocked());
      EXPECT_FALSE(TryFind("txtWaiting")) << "a short wait shows nothing";
      Wait(0.3);
      EXPECT_EQ(Find<Text>("txtWaiting").GetText(), "正在连接...");
      EXPECT_FALSE(TryFind("btnCancel"));
      Wait(BehaviourMaskPanel::kOfferCancelAfter - 1.1);
      const Vec2 cancel = Reach(Find("btnCancel"));
      EXPECT_GE(Find("btnCancel").WorldBounds().size.y, 96);
      if (button == cases[0].button && key.empty()) ScreenshotEveryShape("home-server-wait");

      if (key.empty()) {
        Press(cancel);
        Input::Feed::FingerUp(0, cancel);
      } else {
        Input::Feed::Key(key);
      }
      Frames(1);
      EXPECT_FALSE(IsBlocked()) << "the screen is given back in the next frame";
      EXPECT_EQ(Toast(), isLogin ? "已取消登录" : "已取消连接云存档");
    }
    // The answer that comes after all changes nothing.
    LetHeldAnswersGo(server);
    Wait(0.5);
    EXPECT_FALSE(TryFind("CloudSaveFilePanel"));
    if (isLogin) {
      EXPECT_FALSE(LoginManager::IsSignedIn() || LoginManager::HasServerLogin());
      EXPECT_EQ(Cache().UserId + Cache().AccessToken + Cache().RefreshToken, "");
      Tap(WaitFor("btnLogIn"));
      WaitFor("btnCloudSaveFile");
    } else {
      EXPECT_TRUE(LoginManager::HasServerLogin());
      if (refreshes) {
        // The refresh that the server took goes on to its end after the cancel, and its new pair is kept.
        WaitUntil([] { return Cache().RefreshToken == "refresh-2"; }, 5);
        Tap("btnCloudSaveFile");
        WaitFor("CloudSaveFilePanel/btnClose");
        Tap("CloudSaveFilePanel/btnClose");
      }
      Tap("btnSetting");
      WaitFor("SettingPanel/Button_Close");
    }
    LoginManager::LogOut();
  }
}

}  // namespace
