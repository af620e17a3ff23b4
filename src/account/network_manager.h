#pragma once

#include "account/api_result.h"
#include "account/login_manager.h"
#include "engine/io/bytes.h"
#include "standins/api_records.h"

/// The client of the game's server. No call throws over the network, a status or an answer that cannot be read.
///
/// This header has the endpoints; "access_tokens.h" keeps the tokens fresh, and "api_transport.h" sends one request.
/// A call that is still waiting when the player logs out fails with "account_switched" and changes nothing.
namespace NetworkManager {

/// On success the user id and the tokens are in the account cache before the server's login state changes.
Task<ApiResult<LoginResponse>> LoginAsync(ELoginType loginType, std::string subject, Cancellation ct = {});
/// Confirms the session, and notes in the account cache what the server says about it.
Task<ApiResult<SessionResponse>> GetSessionAsync(Cancellation ct = {});
/// A success without data means that the account has no cloud save.
Task<ApiResult<SaveRecord>> GetLatestSaveAsync(Cancellation ct = {});
/// The cloud save that an upload means to replace: the one of this id, or, with none, no save at all.
struct ReplacedSave {
  std::optional<std::string> id;
};

/// An upload or a download goes on for as long as it keeps moving, up to `kLongestTransfer`.
///
/// An upload that names the save it replaces asks the server to store it only while that is still the cloud's save;
/// a server that keeps to this refuses it otherwise with `ApiError::kSaveChanged` or status 412 (`IsRefusedAsChanged`).
/// A save whose id cannot be an entity tag is not named.
Task<ApiResult<SaveRecord>> UploadSaveAsync(Bytes gz, std::string fileName, SaveMetadata meta, Cancellation ct = {},
                                            TransferProgress progress = {},
                                            std::optional<ReplacedSave> replaces = std::nullopt);
/// Whether an upload was refused because the cloud no longer holds the save that it replaces. Nothing was stored.
bool IsRefusedAsChanged(const std::string& code);
/// Fetches the pack at a `download_url`, without any token. A larger answer than a pack can be is refused.
Task<ApiResult<Bytes>> DownloadBytesAsync(std::string url, Cancellation ct = {}, TransferProgress progress = {});

}  // namespace NetworkManager
