#pragma once

#include "account/account_cache_store.h"
#include "account/api_transport.h"

// The layer of the server's client that sends a request in the player's name. It refreshes the cached tokens when they
// are about to expire or have been refused, with one refresh at a time that all callers share. The player is logged out
// when there is nothing left to refresh with.
namespace NetworkManager {

/// A token counts as expired this long before its time, since clocks differ and requests take a while.
inline constexpr std::chrono::seconds SkewBuffer{30};

/// Tells whether the player has logged out since it was made.
class AccountWatch {
 public:
  static ApiFailure Failure() { return {"account_switched", "account switched during request"}; }
  bool HasSwitched() const { return epoch_ != AccountCacheStore::Epoch(); }

 private:
  int epoch_ = AccountCacheStore::Epoch();
};

bool IsAccessValid();
bool IsRefreshValid();
/// A text that is no date gives the earliest one, so that its token counts as expired.
Time::Date ParseUtc(std::string_view s);
/// What makes a server's pair of tokens unusable, if anything: a missing token, or an expiry that cannot be read, which
/// would count as long past.
std::optional<ApiFailure> CheckTokens(const TokenPair& tokens);
/// Does not save.
void ApplyTokensToData(AccountCacheData& data, const TokenPair& tokens);

/// What stands in the way of an authenticated request, if anything.
using Obstacle = std::optional<ApiFailure>;

/// The time that one call to the server has for its small requests in all, in the game's unscaled time: its refreshes,
/// and the request and its retry unless they are transfers, which have a limit of their own.
class TimeAllowance {
 public:
  TimeAllowance() = default;
  std::chrono::milliseconds Left() const;
  bool IsSpent() const { return Left().count() <= 0; }
  /// Leaves out of the count the time since `since` (in the game's unscaled seconds), which a transfer took.
  void Exclude(double since);

 private:
  double end_ = Time::UnscaledElapsed() + std::chrono::duration<double>(kLongestRequest).count();
};

Task<Obstacle> EnsureAccessReadyAsync(Cancellation ct = {}, TimeAllowance time = {});
/// Joins the refresh that is under way, if there is one. A caller stops waiting once `ct` says so or its time is spent,
/// but the refresh goes on to its end within a limit of its own, and its answer is kept: the server has spent the old
/// refresh token once the request has reached it.
Task<Obstacle> RefreshTokenAsync(Cancellation ct = {}, TimeAllowance time = {});

/// Each sends once more, after a refresh, when the server refuses the token. A success is always the same account's.
/// A plain request has `kLongestRequest` for all of that, and a transfer as long for its refreshes.
Task<Answer> SendAuthedAsync(std::string method, std::string path, std::string jsonBody, Cancellation ct = {});
Task<Answer> SendAuthedMultipartAsync(std::string path, Bytes data, std::string fileName, SaveMetadata metadata,
                                      Cancellation ct = {}, TransferProgress progress = {},
                                      std::vector<HttpHeader> headers = {});

}  // namespace NetworkManager
