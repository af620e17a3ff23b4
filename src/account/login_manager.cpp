/*
 * Runs a login in two steps, sign-in service and then game server, and records how far it got in
 * one `State` per run. `Login` asks the player where it must, `TryLoginSlient` rebuilds the same
 * states from the account cache, and both logouts end in `EndLogin`. The sign-in helpers report
 * failure as an empty id, with the reason left in `lastFailure`. Observers of the two login states
 * may run as soon as a state is set, so the fields they read are written first.
 */
#include "account/login_manager.h"

#include <charconv>
#include <system_error>

#include "account/account_cache_store.h"
#include "account/api_transport.h"
#include "account/compliance_manager.h"
#include "account/network_manager.h"
#include "account/taptap_manager.h"
#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "standins/sign_in_services.h"

namespace LoginManager {
namespace {

struct State {
  ELoginType loginType = ELoginType::None;
  std::string thirdPartyId;
  Observable<ELoginState> thirdPartyLoginState{ELoginState::LoggedOut};
  Observable<ELoginState> serverLoginState{ELoginState::LoggedOut};
  LoginFailure lastFailure = LoginFailure::None;
  std::string lastErrorCode;
  bool hasExpired = false;
};

// Writes both fields together, so that the code of an earlier failure cannot linger beside a newer
// reason. `Fail(LoginFailure::None)` is how a success is recorded.
void Fail(LoginFailure failure, std::string code = "") {
  RunState<State>().lastFailure = failure;
  RunState<State>().lastErrorCode = std::move(code);
}

constexpr int kFirstServerErrorStatus = 500;

/// Whether a file can be written into the data folder now. Any login writes there, and so may its server, when it runs
/// on this machine; a full or read-only disk is what the player has to hear of first.
bool CanWriteDataFolder() {
  const std::string probe = Application::DataFolder() / "write_check.tmp";
  try {
    Files::Write(probe, "ok");
    Files::Delete(probe);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

/// What the code of a failed server login says to the player.
LoginFailure KindOf(const std::string& code) {
  // Tested before the general "http_" case, where a status of 0 would fall below 500 and end as
  // `Refused`.
  if (code == "http_0" || code == "network_error") return LoginFailure::Connection;
  int status = 0;
  // Reads the number after the five characters of "http_": "http_503" gives 503 and is `Server`,
  // while "http_404" gives 404, matches nothing further down and ends as `Refused`.
  if (code.starts_with("http_") &&
      std::from_chars(code.data() + 5, code.data() + code.size(), status).ec == std::errc() &&
      status >= kFirstServerErrorStatus) {
    return LoginFailure::Server;
  }
  if (code == "server_error") return LoginFailure::Server;
  if (code == ApiError::kUnreadableFile) return LoginFailure::ServerFile;
  for (const char* unusable : {"malformed", "parse_error", "no_expiry", "invalid_user_id"}) {
    if (code == unusable) return LoginFailure::Answer;
  }
  return LoginFailure::Refused;
}

/// The player's id at a sign-in service; empty when the sign-in has failed.
using SignIn = Task<std::string>;

AppleAuthManager* Apple() { return SignInServices::Current().apple.get(); }

const char* NameOf(ELoginType type) {
  constexpr const char* kNames[] = {"None", "Taptap", "Apple"};
  return IsValid(type) ? kNames[static_cast<int>(type)] : "?";
}

const char* NameOf(AppleCredentialState state) {
  constexpr const char* kNames[] = {"Authorized", "Revoked", "NotFound", "Transferred"};
  return kNames[static_cast<int>(state)];
}

// The one place that changes the sign-in's type, id and state, which keeps them in step: type
// `None` means logged out, any other type logged in. The state is set last because its handlers
// may ask for the type and the id.
void SetThirdPartyLogin(ELoginType type, std::string id) {
  State& state = RunState<State>();
  state.loginType = type;
  state.thirdPartyId = std::move(id);
  state.thirdPartyLoginState.Set(type == ELoginType::None ? ELoginState::LoggedOut : ELoginState::LoggedIn);
}

SignIn CurrentTapTapId() {
  const std::optional<TapTapAccount> account = co_await TapTapManager::Sdk().GetCurrentTapAccount();
  co_return account ? account->unionId : "";
}

// Uses the account that the SDK already holds, if there is one, and opens the sign-in only when
// there is none or asking for it failed. An empty id means failure.
SignIn LoginWithTapTap() {
  try {
    if (std::string id = co_await CurrentTapTapId(); !id.empty()) co_return id;
  } catch (const std::exception&) {
    // The player is asked instead.
  }
  try {
    co_await TapTapManager::Sdk().LoginWithScopes({"basic_info"});
    co_return co_await CurrentTapTapId();
  } catch (const SignInCancelled&) {
    Log::Info("TapTap 登录被取消");
    Fail(LoginFailure::Cancelled);
  } catch (const SignInFileUnreadable& error) {
    Log::Error("TapTap 登录失败: {}; the file is left as it is, and no login works until it is mended", error.what());
    Fail(LoginFailure::SignInFile);
  } catch (const std::system_error& error) {  // the sign-in keeps its ids in the data folder
    Log::Error("TapTap 登录失败: {}", Exceptions::Describe(error));
    Fail(LoginFailure::Storage);
  } catch (const std::exception& error) {
    // No `Fail` here: the reason stays `SignIn`, which `Login` set before it began. This catch has
    // to come last, since `std::system_error` is a `std::exception` too and would lose its
    // `Storage` reason.
    Log::Error("TapTap 登录失败: {}", Exceptions::Describe(error));
  }
  co_return "";
}

std::string TryExtractAppleUserId(const AppleCredential& credential) {
  return credential.kind == AppleCredential::Kind::Other ? "" : credential.user;
}

SignIn PerformAppleManualLogin() {
  try {
    co_return TryExtractAppleUserId(co_await Apple()->LoginWithAppleId());
  } catch (const AppleAuthError& error) {
    Log::Error("Apple 登录失败: {}", error.what());
  }
  co_return "";
}

// Tries the quick login first and falls back to the manual one only when the quick one throws
// `AppleAuthError`. An empty id from a quick login that did not throw is returned as it is, and so
// counts as a failed sign-in.
SignIn LoginWithApple() {
  if (!Apple()) {
    Log::Error("当前平台不支持 Apple 登录");
    co_return "";
  }
  try {
    co_return TryExtractAppleUserId(co_await Apple()->QuickLogin());
  } catch (const AppleAuthError&) {
    // The player is asked instead.
  }
  co_return co_await PerformAppleManualLogin();
}

SignIn RestoreTapTap() {
  try {
    co_return co_await CurrentTapTapId();
  } catch (const std::exception& error) {
    Log::Warning("[LoginManager] silent TapTap fail: {}", error.what());
  }
  co_return "";
}

// Needs the id of the last login, because the service is asked about the state of that one id
// rather than for a current account. Any state but `Authorized` gives an empty id, and so no
// silent login.
SignIn RestoreApple(std::string lastId) {
  if (!Apple() || lastId.empty()) co_return "";
  try {
    const AppleCredentialState state = co_await Apple()->GetCredentialState(lastId);
    if (state == AppleCredentialState::Authorized) co_return lastId;
    Log::Info("[LoginManager] silent Apple state={}", NameOf(state));
  } catch (const AppleAuthError& error) {
    Log::Warning("[LoginManager] silent Apple fail: {}", error.what());
  }
  co_return "";
}

void EndLogin(bool hasExpired) {
  // Makes a repeated logout harmless. It also keeps a plain `LogOut` with nobody signed in from
  // wiping an expiry notice that has not been taken yet.
  if (LoginType() == ELoginType::None) return;
  RunState<State>().hasExpired = hasExpired;  // before the handlers of the state run, which open the next home screen
  // The steps below need the old type, so `SetThirdPartyLogin` clears it last. The server's state
  // goes down before the sign-in's, so that no handler sees a server login without a sign-in.
  if (LoginType() == ELoginType::Taptap) TapTapManager::Sdk().Logout();
  ComplianceManager::Exit();
  ServerLoginState().Set(ELoginState::LoggedOut);
  SetThirdPartyLogin(ELoginType::None, "");
}

/// When the stored server login has run out, `tellsExpiry` leaves word of it for the home screen. A player who was
/// signed in already has had that word.
bool RestoreServerLogin(bool tellsExpiry) {
  const AccountCacheData& cache = AccountCacheStore::Data();
  if (cache.UserId.empty()) return false;
  // Only the local clock is asked. A token that runs out at exactly this moment already counts as
  // expired.
  if (cache.RefreshToken.empty() || Time::Now() >= cache.RefreshExpiresUtc) {
    Log::Info("[LoginManager] silent self-server fail: refresh token expired locally.");
    if (tellsExpiry) RunState<State>().hasExpired = true;
    return false;
  }
  ServerLoginState().Set(ELoginState::LoggedIn);
  return true;
}

}  // namespace

void Init() {
  Time::EveryFrame().Register(Lifetime::WholeRun(), [] {
    if (Apple()) Apple()->Update();
  });
}

ELoginType LoginType() { return RunState<State>().loginType; }
const std::string& ThirdPartyId() { return RunState<State>().thirdPartyId; }
Observable<ELoginState>& ThirdPartyLoginState() { return RunState<State>().thirdPartyLoginState; }
Observable<ELoginState>& ServerLoginState() { return RunState<State>().serverLoginState; }
bool IsSignedIn() { return ThirdPartyLoginState().Value() == ELoginState::LoggedIn; }
bool HasServerLogin() { return ServerLoginState().Value() == ELoginState::LoggedIn; }

// Signs in if nobody is, then asks the server. When only the server step fails, the sign-in stays,
// so the next call with the same type goes straight to the server without troubling the player
// again.
Task<bool> Login(ELoginType eLoginType, Cancellation ct) {
  Fail(LoginFailure::SignIn);  // until a step says otherwise
  if (!IsSignedIn()) {
    if (eLoginType != ELoginType::Taptap && eLoginType != ELoginType::Apple) throw std::out_of_range("eLoginType");
    const std::string id = co_await (eLoginType == ELoginType::Apple ? LoginWithApple() : LoginWithTapTap());
    if (id.empty()) co_return false;
    // Cancelling during the sign-in takes effect here, before any login state is set. An empty
    // `ct` means that the call cannot be cancelled.
    if (ct && ct()) {
      Fail(LoginFailure::Cancelled);
      co_return false;
    }
    SetThirdPartyLogin(eLoginType, id);
  } else if (eLoginType != LoginType()) {
    Log::Error("[LoginManager] already logged in as {}, refuse to switch to {} without LogOut first.",
               NameOf(LoginType()), NameOf(eLoginType));
    // The reason stays `SignIn` from the top of the function, and the login that exists is left
    // untouched.
    co_return false;
  }
  const auto result = co_await NetworkManager::LoginAsync(eLoginType, ThirdPartyId(), ct);
  if (result.Ok) {
    Fail(LoginFailure::None);
  } else if (result.ErrorCode == NetworkManager::Cancelled().code) {
    Fail(LoginFailure::Cancelled);
  } else {
    // The disk is probed only after a failure, and a folder that cannot be written outranks the
    // server's code: "http_500" on a full disk is told as `Storage`, while `LastLoginErrorCode`
    // still gives "http_500".
    Fail(CanWriteDataFolder() ? KindOf(result.ErrorCode) : LoginFailure::Storage, result.ErrorCode);
  }
  co_return result.Ok;
}

LoginFailure LastLoginFailure() { return RunState<State>().lastFailure; }
const std::string& LastLoginErrorCode() { return RunState<State>().lastErrorCode; }

Task<bool> TryLoginSlient() {
  const ELoginType type = AccountCacheStore::Data().LastLoginType;
  if (type == ELoginType::None) co_return false;
  const std::string id =
      co_await (type == ELoginType::Apple ? RestoreApple(AccountCacheStore::Data().LastThirdPartyId) : RestoreTapTap());
  if (id.empty()) {
    Log::Info("[LoginManager] silent SDK login failed; will show LogInPanel.");
    co_return false;
  }
  // Read before `SetThirdPartyLogin`, after which it would be true in every case and the expiry
  // would never be told.
  const bool wasSignedIn = IsSignedIn();
  SetThirdPartyLogin(type, id);  // the cache drops its server login if that was somebody else's
  // When this is false the sign-in nevertheless stands, so a following `Login` of the same type
  // has only the server left to ask.
  co_return RestoreServerLogin(!wasSignedIn);
}

void LogOut() { EndLogin(false); }

void LogOutExpired() { EndLogin(true); }

bool TakeExpiredLogin() { return std::exchange(RunState<State>().hasExpired, false); }

}  // namespace LoginManager
