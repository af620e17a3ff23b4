/*
 * Holds the signed-in player's record in the run's state and mirrors it to an encrypted file.
 * `Init` fills the record and then ties it to the sign-in state, whose changes either keep,
 * replace or clear it. Changes to `Data()` reach the disk only through `Save`, which leaves the
 * work to a single retrying task.
 */
#include "account/account_cache_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/save_file.h"
#include "engine/platform/application.h"
#include "engine/platform/build_settings.h"

namespace AccountCacheStore {
namespace {

constexpr int kPasswordBytes = 32;
constexpr float kRetrySeconds = 1;

struct State {
  AccountCacheData data;
  int epoch = 0;
  std::optional<SaveFile> settings;
  Task<> writing;
};

// The build setting wins, then the key file, and only then is a password made. A new one is
// written before it is returned, since the cache could not be read in a later run without it.
std::string EncryptionPassword() {
  std::string password = BuildSettings::Current().account_cache_password;
  const std::string path = Application::DataFolder() / kPasswordFileName;
  if (password.empty() && Files::Exists(path)) password = Files::Read(path);
  if (password.empty()) {
    password = Crypto::RandomHex(kPasswordBytes);
    Files::Write(path, password, Files::Access::OwnerOnly);
  }
  return password;
}

const SaveFile& Settings() {
  std::optional<SaveFile>& settings = RunState<State>().settings;
  return settings ? *settings : settings.emplace(FileName, EncryptionPassword());
}

Task<> WriteUntilItWorks() {
  for (bool isFirstTry = true;; isFirstTry = false) {
    try {
      // `Data()` is read anew at each try, so a retry writes the record as it stands by then.
      Settings().Save(DataKey, Data());
      co_return;
    } catch (const std::system_error& error) {
      if (isFirstTry) Log::Error("[AccountCacheStore] the cache could not be written: {}", error.what());
    }
    co_await Seconds(kRetrySeconds);
  }
}

}  // namespace

void Init() {
  try {
    // When this throws, the assignment never happens and the record stays as it was.
    Data() = Settings().TryLoad<AccountCacheData>(DataKey).value_or(AccountCacheData());
  } catch (const std::exception& error) {
    Log::Warning("[AccountCacheStore] Init fail, fallback to empty: {}", error.what());
  }
  LoginManager::ThirdPartyLoginState().Register(Lifetime::WholeRun(), [](ELoginState state) {
    state == ELoginState::LoggedIn ? HandleThirdPartyLoggedIn() : ClearAll();
  });
}

AccountCacheData& Data() { return RunState<State>().data; }

void Save() {
  Task<>& writing = RunState<State>().writing;
  // A task that waits for its next try will pick up the newest record, so a second one is not
  // needed.
  if (!writing.IsRunning()) writing = WriteUntilItWorks();
}

int Epoch() { return RunState<State>().epoch; }

void HandleThirdPartyLoggedIn() {
  if (Data().LastLoginType == LoginManager::LoginType() && Data().LastThirdPartyId == LoginManager::ThirdPartyId())
    return;
  // Fields that are not named here take their defaults, which drops the user id, the tokens and
  // their expiries.
  Data() = {.LastLoginType = LoginManager::LoginType(), .LastThirdPartyId = LoginManager::ThirdPartyId()};
  Save();
}

void ClearAll() {
  // An `AccountWatch` made earlier now differs from this number, even if the same player signs in
  // again.
  ++RunState<State>().epoch;
  Data() = {};
  Save();
}

}  // namespace AccountCacheStore
