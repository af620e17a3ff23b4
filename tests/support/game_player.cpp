#include "support/game_player.h"

#include "account/account_cache_store.h"
#include "app/account_services.h"
#include "app/start_sequence.h"
#include "engine/net/http.h"
#include "foundation/player_data_manager.h"
#include "standins/sign_in_services.h"

void GamePlayer::NewRun(const std::string& account) {
  RestartEngine();
  BuildSettings::Current() = buildSettings;
  SignInServices::Current().tapTap = std::make_unique<ScriptedSignIn>(account, signIn);
  Time::EveryFrame().Register(Lifetime::WholeRun(), [this] { Http::Settle(networkPatience); });
}

void GamePlayer::Restart() {
  NewRun(LaunchOptions().account);
  StartFoundation();
  PlayerDataManager::Load("");
}

void GamePlayer::Launch(LaunchOptions options) {
  NewRun(options.account);
  Await(StartGame(std::move(options)));
}

void GamePlayer::StartAccounts(const std::string& account) {
  NewRun(account);
  StartFoundation();
  StartAccountServices(account);
}

void GamePlayer::SignIn(const std::string& account) {
  StartAccounts(account);
  if (!Await(LoginManager::Login(ELoginType::Taptap))) throw std::runtime_error("the login has failed");
  PlayerDataManager::Load(AccountCacheStore::Data().UserId);
}

void GamePlayer::ReportCompliance(int code) {
  dynamic_cast<LocalSignIn&>(*SignInServices::Current().tapTap).ReportCompliance(code);
}
