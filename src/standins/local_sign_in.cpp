#include "standins/local_sign_in.h"

#include <map>
#include <system_error>

#include "engine/core/log.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/platform/application.h"
#include "standins/whole_record.h"

namespace {

constexpr int kIdBytes = 16;

std::string FilePath() { return Application::DataFolder() / "local_sign_in.json"; }

struct Accounts {
  /// A damaged file, or one of another shape, throws: making new ids would part the players from their saves.
  static Accounts Load() {
    if (!Files::Exists(FilePath())) return {};
    try {
      return ReadFileWith(FilePath(), ReadWholeRecord<Accounts>);
    } catch (const UnreadableFile& error) {
      throw SignInFileUnreadable(error.what());
    }
  }
  /// An id is all it takes to log in, so nobody else may read it.
  void Save() const { Files::Write(FilePath(), Json::Write(*this), Files::Access::OwnerOnly); }

  std::map<std::string, std::string> idByName;
  std::optional<std::string> signedIn;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(idByName, signedIn)
};

}  // namespace

Task<std::optional<TapTapAccount>> LocalSignIn::GetCurrentTapAccount() {
  const Accounts accounts = Accounts::Load();
  if (accounts.signedIn != accountName_) co_return std::nullopt;
  co_return TapTapAccount{accounts.idByName.at(accountName_)};
}

Task<> LocalSignIn::LoginWithScopes(std::vector<std::string>) {
  Accounts accounts = Accounts::Load();
  accounts.idByName.try_emplace(accountName_, Crypto::RandomHex(kIdBytes));
  accounts.signedIn = accountName_;
  accounts.Save();
  co_return;
}

void LocalSignIn::Logout() {
  try {
    Accounts accounts = Accounts::Load();
    accounts.signedIn.reset();
    accounts.Save();
  } catch (const std::exception& error) {  // the game logs out all the same, and a file it cannot read stays as it is
    Log::Warning("[LocalSignIn] {}", error.what());
  }
}

void LocalSignIn::ReportCompliance(int code) const {
  if (onCompliance_) onCompliance_(code, "");
}
