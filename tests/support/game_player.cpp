/*
 * Starts and restarts the game for a test, as far as the test needs it, and reads back what it
 * shows and stores. Restart, Launch and StartAccounts all go through NewRun, which restarts the
 * engine and then installs the test's settings and scripted sign-in. Changes to those two members
 * therefore count from the next start on.
 */
#include "support/game_player.h"

#include "account/account_cache_store.h"
#include "app/account_services.h"
#include "app/start_sequence.h"
#include "engine/canvas/text.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "engine/panels/panels.h"
#include "foundation/player_data_manager.h"
#include "standins/sign_in_services.h"
#include "ui/dialogs/game_toast_panel.h"

void GamePlayer::NewRun(const std::string& account) {
  RestartEngine();
  BuildSettings::Current() = buildSettings;
  SignInServices::Current().tapTap = std::make_unique<ScriptedSignIn>(account, signIn);
  // Registered again for each run. The patience is read in every frame, so a guard that changes it
  // takes effect in the middle of a run.
  Time::EveryFrame().Register(Lifetime::WholeRun(), [this] { Http::Settle(networkPatience_); });
}

void GamePlayer::Restart() {
  NewRun(LaunchOptions().account);
  StartFoundation();
  PlayerDataManager::Load("");
}

void GamePlayer::Launch(LaunchOptions options) {
  // The account is read here, before the options are moved away on the next line.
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
  // The save is loaded only now, because the user id that it belongs to is known from the login.
  PlayerDataManager::Load(AccountCacheStore::Data().UserId);
}

std::vector<GamePlayer::ToastOnScreen> GamePlayer::Toasts() {
  std::vector<ToastOnScreen> toasts;
  for (Panel* panel : Panels::AllOpen()) {
    if (!dynamic_cast<QuilloryUI::GameToastPanel*>(panel)) continue;
    Node& backdrop = *panel->GetNode().Find("Bg");
    toasts.push_back({FindPart<Text>(backdrop, "txtToastContent").GetText(), backdrop.WorldBounds()});
  }
  return toasts;
}

std::vector<std::string> GamePlayer::KeptCopies(std::string_view why, const std::string& folder) const {
  // The dash ends the reason, so one that merely begins with the same word is not matched.
  const std::string prefix = std::string(PlayerDataManager::kSaveFileName) + "." + std::string(why) + "-";
  std::vector<std::string> copies;
  for (const std::string& name : Files::List(DataFolder() / folder)) {
    if (name.starts_with(prefix)) copies.push_back(DataFolder() / folder / name);
  }
  // Sorted here, so that the result does not depend on the order in which the folder is listed.
  std::ranges::sort(copies);
  return copies;
}

void GamePlayer::DeleteKeptCopies() const {
  for (const char* why : {"damaged", "newer"}) {
    // Covers only the default folder, "0".
    for (const std::string& copy : KeptCopies(why)) Files::Delete(copy);
  }
}

void GamePlayer::ReportCompliance(int code) {
  // The cast to a reference throws std::bad_cast if the installed service is not a LocalSignIn.
  dynamic_cast<LocalSignIn&>(*SignInServices::Current().tapTap).ReportCompliance(code);
}
