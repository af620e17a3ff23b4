#include "account/access_tokens.h"

#include "account/server_dates.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"

namespace NetworkManager {
namespace {

struct State {
  Task<Obstacle> refreshInflight;
  /// The account epoch under which `refreshInflight` began.
  int inflightEpoch = 0;
};

const AccountCacheData& Cache() { return AccountCacheStore::Data(); }

bool IsLive(const std::string& token, Time::Date expires) {
  return !token.empty() && Time::Now() + SkewBuffer < expires;
}

/// The server may quote in its message the token that it refuses.
std::string WithoutTokens(const std::string& message) {
  const auto quotes = [&](const std::string& token) { return !token.empty() && message.find(token) != message.npos; };
  return quotes(Cache().RefreshToken) || quotes(Cache().AccessToken) ? "***" : message;
}

/// Nobody can stop it once it is sent: the server spends the refresh token as soon as the request reaches it, so an
/// answer left unread would leave the player with a token that no longer works. It has a limit of its own.
Task<Obstacle> Refresh() {
  const AccountWatch account;
  const std::string request = WriteBody(RefreshRequest{Cache().RefreshToken});
  auto result = Decode<TokenPair>(co_await SendOnceAsync("POST", ApiPath::kRefresh, request, ""));
  if (account.HasSwitched()) co_return AccountWatch::Failure();
  if (result.Ok) {
    if (!result.Data)
      result = Malformed();
    else if (const auto unusable = CheckTokens(*result.Data))
      result = *unusable;
  }

  if (result.Ok) {
    ApplyTokensToData(AccountCacheStore::Data(), *result.Data);
    AccountCacheStore::Save();
    Log::Info("[NetworkManager] refresh ok");
    co_return std::nullopt;
  }
  const std::string message = WithoutTokens(result.Message);
  if (IsUnauthorized(result)) {
    Log::Warning("[NetworkManager] refresh 401 → force logout. code={} msg={}", result.ErrorCode, message);
    LoginManager::LogOutExpired();
  } else {
    Log::Warning("[NetworkManager] refresh non-401 fail code={} msg={}", result.ErrorCode, message);
  }
  co_return result.Failure();
}

bool IsCancelled(const Cancellation& ct) { return ct && ct(); }

/// Sends the request with the access token and within the time that it is given.
using Send = std::function<Task<Answer>(std::string, std::chrono::milliseconds)>;

/// A transfer's own time is not counted against the call's allowance.
Task<Answer> SendWithToken(std::string label, Send send, bool isTransfer, Cancellation ct) {
  const AccountWatch account;
  TimeAllowance time;
  for (bool isRetry = false;; isRetry = true) {
    const Obstacle obstacle = co_await (isRetry ? RefreshTokenAsync(ct, time) : EnsureAccessReadyAsync(ct, time));
    if (obstacle) co_return *obstacle;
    if (account.HasSwitched()) co_return AccountWatch::Failure();
    if (!isTransfer && time.IsSpent()) co_return TimedOut();
    const double sent = Time::UnscaledElapsed();
    const Answer answer = co_await send(Cache().AccessToken, isTransfer ? kLongestTransfer : time.Left());
    if (isTransfer) time.Exclude(sent);
    if (account.HasSwitched()) co_return AccountWatch::Failure();
    if (isRetry || !IsUnauthorized(answer)) co_return answer;
    Log::Warning("[NetworkManager] {} got 401, force refresh + retry", label);
  }
}

}  // namespace

bool IsAccessValid() { return IsLive(Cache().AccessToken, Cache().AccessExpiresUtc); }

bool IsRefreshValid() { return IsLive(Cache().RefreshToken, Cache().RefreshExpiresUtc); }

Time::Date ParseUtc(std::string_view s) { return ServerDates::Parse(s).value_or(Time::Date::min()); }

std::optional<ApiFailure> CheckTokens(const TokenPair& tokens) {
  if (!tokens.IsComplete()) return Malformed();
  for (const std::string& expiry : {tokens.access_expires_at, tokens.refresh_expires_at}) {
    if (ParseUtc(expiry) == Time::Date::min())
      return ApiFailure{"no_expiry", "the tokens come without a readable expiry"};
  }
  return std::nullopt;
}

void ApplyTokensToData(AccountCacheData& data, const TokenPair& tokens) {
  data.AccessToken = tokens.access_token;
  data.AccessExpiresUtc = ParseUtc(tokens.access_expires_at);
  data.RefreshToken = tokens.refresh_token;
  data.RefreshExpiresUtc = ParseUtc(tokens.refresh_expires_at);
}

std::chrono::milliseconds TimeAllowance::Left() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::duration<double>(end_ - Time::UnscaledElapsed()));
}

void TimeAllowance::Exclude(double since) { end_ += Time::UnscaledElapsed() - since; }

Task<Obstacle> EnsureAccessReadyAsync(Cancellation ct, TimeAllowance time) {
  if (Cache().AccessToken.empty() && Cache().RefreshToken.empty()) {
    co_return ApiFailure{"no_cached_token", "no cached access/refresh token"};
  }
  if (IsAccessValid()) co_return std::nullopt;
  if (IsRefreshValid()) co_return co_await RefreshTokenAsync(ct, time);
  Log::Warning("[NetworkManager] access expired and refresh expired locally; force logout");
  LoginManager::LogOutExpired();
  co_return ApiFailure{"refresh_expired", "refresh expired locally"};
}

Task<Obstacle> RefreshTokenAsync(Cancellation ct, TimeAllowance time) {
  State& state = RunState<State>();
  for (;;) {
    // A refresh of an account that has since logged out would only fail for this one: it ends first.
    const bool isStale = state.refreshInflight.IsRunning() && state.inflightEpoch != AccountCacheStore::Epoch();
    if (!isStale) {
      if (Cache().RefreshToken.empty()) co_return ApiFailure{"no_refresh_token", "no refresh token"};
      if (time.IsSpent()) co_return TimedOut();
      if (!state.refreshInflight.IsRunning()) {
        state.inflightEpoch = AccountCacheStore::Epoch();
        state.refreshInflight = Refresh();
      }
    }
    // A copy, since an earlier waiter may start the next refresh before this one resumes.
    const Task<Obstacle> shared = state.refreshInflight;
    co_await Until([&] { return shared.IsDone() || IsCancelled(ct) || time.IsSpent(); });
    if (!shared.IsDone()) co_return IsCancelled(ct) ? Cancelled() : TimedOut();
    if (isStale) continue;
    co_return shared.Result();
  }
}

Task<Answer> SendAuthedAsync(std::string method, std::string path, std::string jsonBody, Cancellation ct) {
  const auto send = [=](std::string token, std::chrono::milliseconds timeLimit) {
    return SendOnceAsync(method, path, jsonBody, token, ct, timeLimit);
  };
  return SendWithToken(method + " " + path, send, false, ct);
}

Task<Answer> SendAuthedMultipartAsync(std::string path, Bytes data, std::string fileName, SaveMetadata metadata,
                                      Cancellation ct, TransferProgress progress, std::vector<HttpHeader> headers) {
  // Shared by the first try and the retry, as a copy of a large pack would hold up a frame.
  auto send = [=, data = std::make_shared<const Bytes>(std::move(data))](std::string token, std::chrono::milliseconds) {
    return SendMultipartOnceAsync(path, data, fileName, metadata, token, ct, progress, headers);
  };
  return SendWithToken("POST " + path + " (multipart)", std::move(send), true, ct);
}

}  // namespace NetworkManager
