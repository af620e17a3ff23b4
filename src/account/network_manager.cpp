/*
 * Wraps each server endpoint in a coroutine that sends one request, decodes the answer and returns
 * failures as values. The login and session calls also check what the server says about the
 * account before they write it to the account cache, so a rejected answer leaves the cache as it
 * was. Uploads can carry a condition on the save they replace, and downloads go to a full address
 * of their own, outside the authorised calls.
 */
#include "account/network_manager.h"

#include <algorithm>

#include "account/access_tokens.h"
#include "account/cloud_save_pack.h"
#include "engine/core/log.h"
#include "engine/io/utf8.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "standins/entity_tags.h"

namespace NetworkManager {
namespace {

/// The rest of a download's address is its key, and stays out of the log.
std::string OriginOf(const std::string& address) {
  const std::optional<Url> url = Url::Parse(address);
  return url ? fmt::format("{}://{}:{}", url->scheme, url->host, url->port) : "(no web address)";
}

/// In bytes of UTF-8, so 128 plain characters but fewer Chinese ones. The id names the account's folder in Base64,
/// a third longer, and its backups add some 30 more: all within the 255 bytes that a file system takes for a name.
constexpr size_t kLongestUserId = 128;

bool IsControl(char32_t character) { return character < 0x20 || (character >= 0x7F && character <= 0x9F); }

/// What makes a server's user id unfit to name an account, if anything.
std::optional<ApiFailure> CheckUserId(const std::string& userId) {
  const std::u32string characters = Utf8::Decode(userId);
  // The length is counted in bytes but control characters are sought in the decoded text. With
  // three bytes to a common Chinese character, 42 of them make 126 bytes and pass, while 43 make
  // 129 and are refused.
  if (userId.empty() || userId.size() > kLongestUserId || std::ranges::any_of(characters, IsControl)) {
    return ApiFailure{"invalid_user_id", "the user id is empty, too long or holds control characters"};
  }
  return std::nullopt;
}

}  // namespace

Task<ApiResult<LoginResponse>> LoginAsync(ELoginType loginType, std::string subject, Cancellation ct) {
  if (loginType != ELoginType::Taptap && loginType != ELoginType::Apple) {
    co_return ApiFailure{"invalid_login_type", "unknown login type"};
  }
  const char* path = loginType == ELoginType::Apple ? ApiPath::kAppleLogin : ApiPath::kTapTapLogin;
  // Has to exist before the request is sent, since it is what tells afterwards whether the account
  // changed during the wait.
  const AccountWatch account;
  const auto result =
      Decode<LoginResponse>(co_await SendOnceAsync("POST", path, WriteBody(LoginRequest{subject}), "", ct));
  // Comes before the result is looked at, so that even a successful answer is thrown away when it
  // belongs to a login that has ended meanwhile.
  if (account.HasSwitched()) co_return AccountWatch::Failure();
  if (!result.Ok) co_return result;
  if (!result.Data) co_return Malformed();
  if (const auto unfit = CheckUserId(result.Data->user_id)) co_return *unfit;
  if (const auto unusable = CheckTokens(result.Data->tokens)) co_return *unusable;

  // All checks are behind us and no `co_await` follows, so the cache is filled and saved in one
  // go. The state comes after that, because its handlers may start calls that need the new id and
  // tokens.
  AccountCacheStore::Data().UserId = result.Data->user_id;
  ApplyTokensToData(AccountCacheStore::Data(), result.Data->tokens);
  AccountCacheStore::Save();
  LoginManager::ServerLoginState().Set(ELoginState::LoggedIn);
  Log::Info("[NetworkManager] login ok user_id={}", result.Data->user_id);
  co_return result;
}

Task<ApiResult<SessionResponse>> GetSessionAsync(Cancellation ct) {
  const auto result = Decode<SessionResponse>(co_await SendAuthedAsync("GET", ApiPath::kSession, "", ct));
  // An answer without a user id is still returned as it came, but nothing is noted from it.
  if (result.Data && !result.Data->user_id.empty()) {
    if (const auto unfit = CheckUserId(result.Data->user_id)) co_return *unfit;
    AccountCacheStore::Data().UserId = result.Data->user_id;
    AccountCacheStore::Data().AccessExpiresUtc = ParseUtc(result.Data->access_expires_at);
    AccountCacheStore::Save();
  }
  co_return result;
}

Task<ApiResult<SaveRecord>> GetLatestSaveAsync(Cancellation ct) {
  co_return Decode<SaveRecord>(co_await SendAuthedAsync("GET", ApiPath::kLatestSave, "", ct));
}

Task<ApiResult<SaveRecord>> UploadSaveAsync(Bytes gz, std::string fileName, SaveMetadata meta, Cancellation ct,
                                            TransferProgress progress, std::optional<ReplacedSave> replaces) {
  std::vector<HttpHeader> precondition;
  // Three cases. Without `replaces` the upload is unconditional. With `replaces` but no id,
  // If-None-Match with the any-tag asks the server to store only if no save exists. With an id,
  // If-Match asks it to store only while that save is the current one.
  if (replaces && !replaces->id) precondition.push_back({EntityTags::kIfNoneMatch, EntityTags::kAny});
  if (replaces && replaces->id) {
    // An id that gives no tag adds no header, so that upload goes out without a condition.
    if (const std::optional<std::string> tag = EntityTags::Of(*replaces->id))
      precondition.push_back({EntityTags::kIfMatch, *tag});
  }
  co_return Decode<SaveRecord>(co_await SendAuthedMultipartAsync(ApiPath::kSaves, std::move(gz), fileName, meta, ct,
                                                                 std::move(progress), std::move(precondition)));
}

// Accepts the server's own code as well as the bare status, for an answer whose body named no
// code. 412 is HTTP's "Precondition Failed", the reply to an If-Match or If-None-Match that does
// not hold.
bool IsRefusedAsChanged(const std::string& code) { return code == ApiError::kSaveChanged || code == "http_412"; }

Task<ApiResult<Bytes>> DownloadBytesAsync(std::string url, Cancellation ct, TransferProgress progress) {
  // `url` is passed without being moved, because the log line after the wait still needs it; `ct`
  // is not used again and can go.
  HttpRequest request = RequestTo("GET", url, std::move(ct));
  request.timeLimit = kLongestTransfer;
  request.progress = std::move(progress);
  request.maxResponseSize = CloudSavePack::kLargestPack;
  HttpResponse response = co_await Http::Send(std::move(request));
  // Checked first so that a cancelled download is neither logged as a failure nor reported as one
  // of the network.
  if (response.cancelled) co_return Cancelled();
  if (response.Ok()) co_return ApiResult<Bytes>::Success(std::move(response.body));
  Log::Warning("[NetworkManager] DOWNLOAD FAIL {} status={} err={}", OriginOf(url), response.status, response.error);
  co_return HttpFailure(response);
}

}  // namespace NetworkManager
