#pragma once

#include <string>

#include "account/login_manager.h"
#include "engine/core/time.h"
#include "engine/io/json_fields.h"

/// Who signed in last, and their session at the game's server.
struct AccountCacheData {
  ELoginType LastLoginType = ELoginType::None;
  std::string LastThirdPartyId;
  /// The server's id of the player, after which their save folder is named.
  std::string UserId;
  std::string AccessToken;
  Time::Date AccessExpiresUtc = Time::Date::min();
  std::string RefreshToken;
  Time::Date RefreshExpiresUtc = Time::Date::min();
  /// What a newer build keeps here, written back with the rest.
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(LastLoginType, LastThirdPartyId, UserId, AccessToken, AccessExpiresUtc, RefreshToken, RefreshExpiresUtc)
};

/// Keeps the login across runs, in an encrypted file outside every account's folder.
///
/// The password is a build setting. Without one, each installation makes its own, in a file that only its owner can
/// read.
namespace AccountCacheStore {

inline constexpr const char* FileName = "AccountCache.es3";
inline constexpr const char* DataKey = "data";
inline constexpr const char* kPasswordFileName = "AccountCache.key";

/// Loads the record, or starts an empty one when the file cannot be read, and follows the sign-in from then on.
void Init();

/// Whoever changes it calls `Save`.
AccountCacheData& Data();
/// A write that fails is logged, and tried again every second.
void Save();

/// Counts this run's logouts, so that a request can tell that its account has gone while it waited.
int Epoch();

/// Notes who has signed in. A server login that belongs to anybody else is dropped.
void HandleThirdPartyLoggedIn();
void ClearAll();

}  // namespace AccountCacheStore
