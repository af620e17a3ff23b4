/*
 * Runs the login, its cache and the compliance check against scripted sign-in services, with a
 * restart played by calling StartAccounts again. A login has two halves that are asked about
 * separately: IsSignedIn for the third-party account and HasServerLogin for the server session.
 * What Cache() holds lets TryLoginSlient bring a session back, while Compliance gives a pass that
 * a logout or a later refusal takes away. Tests set the script in signIn or buildSettings first,
 * then act, then read the state.
 */
#include "account/compliance_manager.h"
#include "account_test.h"
#include "engine/canvas/text.h"
#include "engine/io/files.h"
#include "standins/sign_in_services.h"

namespace {

using namespace LoginManager;
using testing::HasSubstr;
using testing::Not;
using LoginTest = GameTest;

TEST_F(LoginTest, ALoginLastsAcrossRestartsUntilTheLogout) {
  StartAccounts();
  EXPECT_FALSE(Await(TryLoginSlient()));
  ASSERT_TRUE(Await(Login(ELoginType::Taptap)));
  const std::string userId = Cache().UserId;

  StartAccounts();
  ASSERT_TRUE(Await(TryLoginSlient()));
  EXPECT_TRUE(IsSignedIn() && HasServerLogin());
  EXPECT_EQ(Await(NetworkManager::GetSessionAsync()).Data.value().user_id, userId);
  // The one prompt is the explicit login's, so the silent one asked the player nothing.
  EXPECT_EQ(signIn.loginPrompts, 1);

  LogOut();
  EXPECT_FALSE(IsSignedIn() || HasServerLogin());
  StartAccounts();
  EXPECT_EQ(Cache().RefreshToken, "");
  EXPECT_FALSE(Await(TryLoginSlient()));

  SignIn("somebody else");
  EXPECT_NE(Cache().UserId, userId);
  SignIn();
  EXPECT_EQ(Cache().UserId, userId);
}

TEST_F(LoginTest, TheSilentLoginRestoresOnlyALiveSessionOfTheSameAccount) {
  SignIn();
  StartAccounts();
  // The clock stands exactly at the expiry, not past it: a session already counts as dead at that
  // instant. Only the silent login fails, and the third-party sign-in stays.
  Time::SetDate(Cache().RefreshExpiresUtc);
  EXPECT_FALSE(Await(TryLoginSlient()));
  EXPECT_TRUE(IsSignedIn());

  signIn.heldUnionId = "a stranger";
  // The second run starts from what the first left behind, so the stranger must have emptied the
  // cache for good and not just for one run.
  for (int run = 0; run < 2; ++run) {
    StartAccounts();
    EXPECT_FALSE(Await(TryLoginSlient()));
    EXPECT_FALSE(HasServerLogin());
    EXPECT_EQ(Cache().UserId + Cache().AccessToken + Cache().RefreshToken, "");
  }
}

TEST_F(LoginTest, TheCacheIsEncryptedUnderAPrivatePasswordAndEmptyUnderAnother) {
  SignIn();
  // An empty token would fail here too, since every text contains the empty one.
  EXPECT_THAT(Files::Read(DataFolder() / "AccountCache.es3"), Not(HasSubstr(Cache().RefreshToken)));
  using std::filesystem::perms;
  EXPECT_EQ(status(DataFolder() / "AccountCache.key").permissions(), perms::owner_read | perms::owner_write);

  buildSettings.account_cache_password = "another.password";
  StartAccounts();
  // A cache that the password does not open reads as empty instead of throwing, and the next
  // sign-in writes one that the new password opens.
  EXPECT_EQ(Cache().UserId, "");
  SignIn();
  StartAccounts();
  EXPECT_TRUE(Await(TryLoginSlient()));
}

TEST_F(LoginTest, ASignInThatFailsLeavesThePlayerOut) {
  StartAccounts();
  const LogCapture log;
  for (const auto answer : {SignInScript::Answer::Cancel, SignInScript::Answer::Fail}) {
    signIn.login = answer;
    EXPECT_FALSE(Await(Login(ELoginType::Taptap)));
  }
  EXPECT_FALSE(Await(Login(ELoginType::Apple)));
  EXPECT_THROW(Await(Login(ELoginType::None)), std::out_of_range);
  EXPECT_FALSE(IsSignedIn());
  // Exactly these lines in this order, so the login of type None throws without logging anything.
  EXPECT_THAT(log.lines,
              testing::ElementsAre("TapTap 登录被取消", HasSubstr("TapTap 登录失败: "), "当前平台不支持 Apple 登录"));
}

/// Has no quick login.
struct ScriptedApple : AppleAuthManager {
  explicit ScriptedApple(AppleCredentialState state) : state(state) {}
  Task<AppleCredential> QuickLogin() override {
    // Waits a frame first, so that the failure reaches a login that is already waiting for it.
    co_await NextFrame();
    throw AppleAuthError("Unknown");
  }
  Task<AppleCredential> LoginWithAppleId() override { co_return AppleCredential{.user = "apple user"}; }
  Task<AppleCredentialState> GetCredentialState(std::string) override { co_return state; }
  void Update() override {}

  AppleCredentialState state;
};

TEST_F(LoginTest, AppleFallsBackToAskingAndIsRestoredWhileAuthorised) {
  const auto startWith = [&](AppleCredentialState state) {
    StartAccounts();
    SignInServices::Current().apple = std::make_unique<ScriptedApple>(state);
  };
  startWith(AppleCredentialState::NotFound);
  ASSERT_TRUE(Await(Login(ELoginType::Apple)));
  // While the Apple account is signed in, a login of another type is turned down and leaves that
  // account in place.
  EXPECT_FALSE(Await(Login(ELoginType::Taptap)));
  EXPECT_EQ(ThirdPartyId(), "apple user");

  startWith(AppleCredentialState::Authorized);
  EXPECT_TRUE(Await(TryLoginSlient()));
  startWith(AppleCredentialState::Revoked);
  // Neither may hold: a revoked credential also ends the sign-in, unlike an expired server
  // session.
  EXPECT_FALSE(Await(TryLoginSlient()) || IsSignedIn());
}

TEST_F(LoginTest, ARefusalShowsItsReasonAndNoPassOutlastsItOrALogout) {
  using namespace ComplianceManager;
  const auto tip = [] { return Find<Text>("CommonTipPanel/txtContent").GetText(); };
  SignIn();
  // With no code scripted the check stays open until ReportCompliance answers it.
  signIn.complianceCode.reset();
  const Task<bool> check = Compliance(ThirdPartyId());
  Wait(1);
  EXPECT_FALSE(check.IsDone());
  ReportCompliance(7);
  EXPECT_FALSE(Await(check) || IsStarted());
  EXPECT_EQ(tip(), "发生未知情况，请稍后重试。\n[code:7]");
  Tap("CommonTipPanel/btnConfirm");

  signIn.complianceCode = 500;
  EXPECT_TRUE(Await(Compliance(ThirdPartyId())) && IsPassed() && IsStarted());
  EXPECT_FALSE(TryFind("CommonTipPanel"));
  // A code that comes after the pass withdraws it, but leaves the server login alone.
  ReportCompliance(1050);
  EXPECT_EQ(tip(), "今日可玩时长已用尽，无法继续游戏。\n[code:1050]");
  EXPECT_FALSE(IsPassed());
  EXPECT_TRUE(HasServerLogin());

  EXPECT_TRUE(Await(Compliance(ThirdPartyId())));
  LogOut();
  EXPECT_FALSE(IsPassed() || IsStarted());
}

TEST_F(LoginTest, APassCountsOnlyForTheCheckThatIsRunningAndNeverForTheNextAccount) {
  using namespace ComplianceManager;
  SignIn();
  ReportCompliance(TapTapSdk::kCompliancePassed);
  EXPECT_FALSE(IsPassed());

  signIn.complianceCode.reset();
  const Task<bool> check = Compliance(ThirdPartyId());
  LogOut();
  ReportCompliance(TapTapSdk::kCompliancePassed);
  // The check still finishes after the logout, with false, although a pass was reported in
  // between.
  EXPECT_FALSE(Await(check) || IsPassed() || IsStarted());
  SignIn("somebody else");
  ReportCompliance(TapTapSdk::kCompliancePassed);
  EXPECT_FALSE(IsPassed());
}

TEST_F(LoginTest, AFailedLoginNamesWhatKindOfFailureItWas) {
  ScriptedServer server;
  buildSettings.server_url = server.url;
  // Any 5xx is Server and any 4xx here is Refused, with or without a readable body; a reply that
  // arrives but names no user is Answer.
  const std::pair<ScriptedServer::Reply, LoginFailure> cases[] = {
      {{503, "<html>"}, LoginFailure::Server},
      {{500, R"({"error":{"code":"server_error"}})"}, LoginFailure::Server},
      {ScriptedServer::Data("null"), LoginFailure::Answer},
      {ScriptedServer::Data(R"({"user_id":""})"), LoginFailure::Answer},
      {{403, R"({"error":{"code":"banned"}})"}, LoginFailure::Refused},
      {{404, ""}, LoginFailure::Refused},
      {{200, Bytes(100, 'x'), std::chrono::milliseconds(800)}, LoginFailure::Connection},  // too slow to wait for
  };
  const OwnFrames hurried = FramesOf(0.25);
  for (const auto& [reply, kind] : cases) {
    server.On("/v1/auth/taptap/login", {reply});
    StartAccounts();
    EXPECT_FALSE(Await(Login(ELoginType::Taptap)));
    EXPECT_EQ(LastLoginFailure(), kind) << reply.body;
    EXPECT_FALSE(LastLoginErrorCode().empty());
    LogOut();
  }
  buildSettings.server_url = "http://127.0.0.1:1";
  StartAccounts();
  EXPECT_FALSE(Await(Login(ELoginType::Taptap)));
  EXPECT_EQ(LastLoginFailure(), LoginFailure::Connection);
  LogOut();
  signIn.login = SignInScript::Answer::Cancel;
  // The address still leads nowhere, so Cancelled instead of Connection shows that the sign-in
  // service's answer decides before the server is needed.
  EXPECT_FALSE(Await(Login(ELoginType::Taptap)));
  EXPECT_EQ(LastLoginFailure(), LoginFailure::Cancelled);
}

}  // namespace
