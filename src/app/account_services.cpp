/*
 * Prepares the sign-in and server side of a run: it puts local replacements in place first, then
 * initialises the account modules, and last links a completed server login to analytics.
 */
#include "app/account_services.h"

#include "account/account_cache_store.h"
#include "account/compliance_manager.h"
#include "account/taptap_manager.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"
#include "foundation/event_track_manager.h"
#include "standins/local_server.h"
#include "standins/local_sign_in.h"
#include "standins/sign_in_services.h"

namespace {

void StartLocalServer(BuildSettings& settings) {
  LocalServer& server =
      RunState<std::optional<LocalServer>>().emplace(Application::DataFolder() / "local_server", Time::Now());
  // The callback keeps a reference into the optional in RunState, so that optional must not be
  // emplaced again or reset while frames run.
  Time::EveryFrame().Register(Lifetime::WholeRun(), [&server] {
    server.SetDate(Time::Now());
    for (const std::string& fault : server.TakeFaults()) Log::Error("[LocalServer] {}", fault);
  });
  settings.server_url = server.Url();
  if (settings.analytics_host.empty()) settings.analytics_host = server.Url();
}

}  // namespace

void StartAccountServices(const std::string& localAccount) {
  if (BuildSettings& settings = BuildSettings::Current(); settings.server_url.empty()) StartLocalServer(settings);
  // An SDK already in place is kept. The slot must be filled before TapTapManager::Init, which
  // throws on an empty one.
  if (auto& tapTap = SignInServices::Current().tapTap; !tapTap) tapTap = std::make_unique<LocalSignIn>(localAccount);

  AccountCacheStore::Init();
  TapTapManager::Init();
  ComplianceManager::Init();
  LoginManager::Init();

  LoginManager::ServerLoginState().Register(Lifetime::WholeRun(), [](ELoginState state) {
    if (state == ELoginState::LoggedIn) EventTrackManager::Identify(AccountCacheStore::Data().UserId);
  });
}
