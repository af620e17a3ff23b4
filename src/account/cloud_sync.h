#pragma once

#include <optional>
#include <string>

#include "account/api_result.h"
#include "account/cloud_save_pack.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/io/bytes.h"
#include "standins/api_records.h"

/// Copies the current account's save to the cloud and back. Whatever fails, the local save stays as it was.
///
/// The failures that a player can make sense of are results; trouble with the disk is thrown.
namespace CloudSync {

/// The loaded save as the cloud would describe it, less the checksum. Without one it is all empty.
SaveMetadata DescribeLocalSave();
/// When one of the account's save files was last written.
std::optional<Time::Date> LocalSaveTime();

/// The local save, packed to be uploaded.
struct PackedSave {
  Bytes pack;
  /// With the pack's checksum.
  SaveMetadata metadata;
};

/// How an upload ended.
struct UploadOutcome {
  ApiResult<SaveRecord> stored;
  /// For one that failed or was cancelled after its whole pack had left this machine, and that the cloud does not hold
  /// yet: the server may still store it later, for as long as the save that it replaces is the cloud's.
  bool mayStillLand = false;
  /// The server refused it, since the cloud no longer holds the save that it replaces. Nothing was stored.
  bool isOutdated = false;
  /// For one that ended short: the save that it replaces was this very pack, so the cloud held it all along.
  bool wasHeldAlready = false;
};

/// Whether the two records are of the same cloud save, whatever address each gives to download it.
bool IsSameSave(const std::optional<SaveRecord>& one, const std::optional<SaveRecord>& other);

/// Each ends as "cancelled" once `ct` says yes, and shows how far its request has come in `progress`. The packing,
/// unpacking and checking of the files go on off the main thread, so that the frames go on meanwhile.
///
/// Packing writes the pending changes first, and fails, asking nothing of the server, when the save cannot be read or
/// is too large for a pack.
Task<ApiResult<PackedSave>> Pack(Cancellation ct = {});
/// An upload that is cut short before its whole pack has left this machine never reaches the server afterwards. When
/// it had reached it whole before, it is a success all the same, with the cloud's record.
///
/// It replaces `replaced`, the cloud's save as it was last read, or none: the server is asked to store it only while
/// that is still the cloud's save.
Task<UploadOutcome> Upload(PackedSave packed, std::optional<SaveRecord> replaced, Cancellation ct = {},
                           TransferProgress progress = {});
/// Makes the cloud save the local one and loads it. The old folder is kept beside it as a backup. Nothing is replaced
/// once the owner has gone or `ct` has said yes, and nothing written beside the folder stays. Once the pack has come,
/// `written` counts its files as they are written.
Task<std::optional<ApiFailure>> Download(Lifetime owner, SaveRecord record, Cancellation ct = {},
                                         TransferProgress progress = {},
                                         std::shared_ptr<CloudSavePack::FileCount> written = {});

}  // namespace CloudSync
