#include "account/cloud_sync.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cctype>

#include "account/api_transport.h"
#include "account/cloud_save_pack.h"
#include "account/network_manager.h"
#include "account/save_backups.h"
#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/core/off_main_thread.h"
#include "engine/io/files.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"

using namespace CloudSavePack;

namespace CloudSync {
namespace {

std::string AccountFolderPath() { return Application::DataFolder() / PlayerDataManager::CurrentAccountFolder(); }

std::string Timestamp() { return fmt::format("{:%Y%m%d%H%M%S}", fmt::localtime(Time::Now())); }

std::string LevelName(int levelId) {
  if (levelId <= 0) return "";
  const auto nameOf = [](const auto* level) { return level && level->Name_Ref ? level->Name_Ref->ZhCN : ""; };
  const auto* collage = Quillory::TbLevel().GetOrDefault(levelId);
  return collage ? nameOf(collage) : nameOf(Quillory::TbLevelMode2().GetOrDefault(levelId));
}

bool HasReadableSave() {
  if (!PlayerDataManager::IsLoaded()) return false;
  try {
    PlayerDataManager::CheckSaveIn(PlayerDataManager::CurrentAccountFolder());
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

bool IsSameChecksum(const std::string& one, const std::string& other) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  return std::ranges::equal(one, other, {}, lower, lower);
}

bool MatchesChecksum(const Bytes& pack, const std::string& checksum) {
  return checksum.empty() || IsSameChecksum(checksum, ComputeSha256Hex(pack));
}

/// Whether an upload that failed may still have reached the server whole: it was cut short, or what answered it was
/// not the server itself.
bool MayHaveLanded(const std::string& code) {
  return code == NetworkManager::Cancelled().code || code.starts_with("http_");
}

/// Whether the request ended with no answer: cancelled, or cut by a limit or a broken connection.
bool IsUnanswered(const std::string& code) {
  return code == NetworkManager::Cancelled().code || code == NetworkManager::HttpFailure({}).code;
}

/// The cloud's record, when the pack with this checksum is what the cloud now holds.
Task<std::optional<SaveRecord>> HeldByTheCloud(std::string checksum) {
  const ApiResult<SaveRecord> latest = co_await NetworkManager::GetLatestSaveAsync();
  if (latest.Ok && latest.Data && IsSameChecksum(latest.Data->checksum_sha256, checksum)) co_return latest.Data;
  co_return std::nullopt;
}

/// How the writing of a pack ended, off the main thread, which may not log.
struct Unpacking {
  enum class Outcome { Written, Mismatched, Stopped, Failed };

  Outcome outcome = Outcome::Written;
  /// For the log.
  std::vector<std::string> troubles;
};

/// Checks the pack against its checksum, and then writes it into `path`, made afresh. However it ends short of
/// written, nothing stays at `path`. Off the main thread.
Unpacking WritePack(const Bytes& pack, const std::string& checksum, const std::string& path,
                    const std::stop_token& stop, FileCount& written) {
  using enum Unpacking::Outcome;
  if (!MatchesChecksum(pack, checksum)) return {.outcome = Mismatched};
  Unpacking unpacking;
  try {
    Files::Delete(path);
    UnpackGzipToFolder(pack, path, stop, &written);
    return unpacking;
  } catch (const WorkStopped&) {
    unpacking.outcome = Stopped;
  } catch (const std::exception& error) {
    unpacking = {Failed, {"unpack failed: " + Exceptions::Describe(error)}};
  }
  try {
    Files::Delete(path);
  } catch (const std::exception& error) {
    unpacking.troubles.push_back("rollback failed: " + Exceptions::Describe(error));
  }
  return unpacking;
}

/// Makes `folder`, in the data folder, hold the pack's save, and checks that it can be loaded. A pack that is damaged
/// or too large is refused before anything is written; a good one is written off the main thread, and `ct` can stop
/// it before any file. Whatever stops it, the folder is gone, even when the owner has gone first.
Task<std::optional<ApiFailure>> TryUnpack(Lifetime, Bytes pack, std::string checksum, std::string folder,
                                          Cancellation ct, std::shared_ptr<FileCount> written) {
  using enum Unpacking::Outcome;
  const std::string path = Application::DataFolder() / folder;
  const Unpacking unpacking =
      co_await OffMainThread([pack = std::move(pack), checksum = std::move(checksum), path, written](
                                 std::stop_token stop) { return WritePack(pack, checksum, path, stop, *written); },
                             std::move(ct));
  for (const std::string& trouble : unpacking.troubles) Log::Error("[CloudSaveFilePanel] {}", trouble);
  if (unpacking.outcome == Mismatched) co_return ApiFailure{.code = "checksum_mismatch"};
  if (unpacking.outcome == Stopped) co_return NetworkManager::Cancelled();
  if (unpacking.outcome == Failed) co_return ApiFailure{.code = "unpack_failed"};
  try {
    PlayerDataManager::CheckSaveIn(folder);
    co_return std::nullopt;
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] unpack failed: {}", Exceptions::Describe(error));
  }
  try {
    Files::Delete(path);
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] rollback failed: {}", Exceptions::Describe(error));
  }
  co_return ApiFailure{.code = "unpack_failed"};
}

}  // namespace

SaveMetadata DescribeLocalSave() {
  if (!PlayerDataManager::IsLoaded()) return {};
  const PlayerGameData& save = PlayerDataManager::playerGameData();
  const auto isCleared = [](const auto& level) { return level.second.levelStatus == LevelStatus::Completed; };
  return {.schema_version = save.versionInt,
          .latest_chapter = LevelName(save.lastPlayedLevelId),
          .cleared_level_count = static_cast<int>(std::ranges::count_if(save.levelId2LevelDataDic, isCleared))};
}

std::optional<Time::Date> LocalSaveTime() {
  std::optional<Time::Date> latest;
  for (const std::string& name : Files::List(AccountFolderPath(), kSaveSuffix)) {
    latest = std::max(latest.value_or(Time::Date::min()), Files::LastWriteTime(AccountFolderPath() + "/" + name));
  }
  return latest;
}

bool IsSameSave(const std::optional<SaveRecord>& one, const std::optional<SaveRecord>& other) {
  if (!one || !other) return one.has_value() == other.has_value();
  return one->id == other->id && one->uploaded_at == other->uploaded_at &&
         IsSameChecksum(one->checksum_sha256, other->checksum_sha256);
}

Task<ApiResult<PackedSave>> Pack(Cancellation ct) {
  PlayerDataManager::Flush();
  if (!HasReadableSave()) co_return ApiFailure{.code = "no_local_save"};
  PackedSave packed;
  try {
    // The checksum of a large pack takes longer than a frame too.
    packed = co_await OffMainThread(
        [folder = AccountFolderPath()](std::stop_token stop) {
          PackedSave made{.pack = PackAccountFolderToGzip(folder, stop)};
          made.metadata.checksum_sha256 = ComputeSha256Hex(made.pack);
          return made;
        },
        std::move(ct));
  } catch (const FolderTooLarge& error) {
    Log::Warning("[CloudSaveFilePanel] the save is too large to upload: {}", error.what());
    co_return ApiFailure{.code = "save_too_large"};
  } catch (const WorkStopped&) {
    co_return NetworkManager::Cancelled();
  }
  std::string checksum = std::move(packed.metadata.checksum_sha256);
  packed.metadata = DescribeLocalSave();
  packed.metadata.checksum_sha256 = std::move(checksum);
  co_return ApiResult<PackedSave>::Success(std::move(packed));
}

Task<UploadOutcome> Upload(PackedSave packed, std::optional<SaveRecord> replaced, Cancellation ct,
                           TransferProgress progress) {
  const SaveMetadata& metadata = packed.metadata;
  if (!progress) progress = std::make_shared<HttpProgress>();
  const NetworkManager::ReplacedSave replaces{replaced ? std::optional(replaced->id) : std::nullopt};
  UploadOutcome outcome{co_await NetworkManager::UploadSaveAsync(std::move(packed.pack), "save_" + Timestamp() + ".gz",
                                                                 metadata, std::move(ct), progress, replaces)};
  if (NetworkManager::IsRefusedAsChanged(outcome.stored.ErrorCode)) {
    Log::Info("[CloudSaveFilePanel] the cloud save has changed since it was read; nothing was stored");
    outcome.isOutdated = true;
    co_return outcome;
  }
  if (outcome.stored.Ok || !MayHaveLanded(outcome.stored.ErrorCode)) co_return outcome;
  // The request's connection has been reset by now, so the server takes no more of it than had left this machine.
  if (std::optional<SaveRecord> held = co_await HeldByTheCloud(metadata.checksum_sha256)) {
    if (IsSameSave(held, replaced)) {
      outcome.wasHeldAlready = true;
      co_return outcome;
    }
    Log::Info("[CloudSaveFilePanel] the upload reached the server before it ended ({})", outcome.stored.ErrorCode);
    co_return {ApiResult<SaveRecord>::Success(std::move(held))};
  }
  // Only an upload that this side ended can still be on its way; one that the server answered is over.
  outcome.mayStillLand = IsUnanswered(outcome.stored.ErrorCode) && progress->HasAllLeft();
  if (outcome.mayStillLand) Log::Warning("[CloudSaveFilePanel] the upload ended after all of it was sent: it may land");
  co_return outcome;
}

Task<std::optional<ApiFailure>> Download(Lifetime owner, SaveRecord record, Cancellation ct, TransferProgress progress,
                                         std::shared_ptr<FileCount> written) {
  ApiResult<Bytes> pack = co_await NetworkManager::DownloadBytesAsync(record.download_url, ct, std::move(progress));
  if (!pack.Ok) co_return pack.Failure();

  // The pack is tried out beside the account's folder, which is not touched until there is a good save to replace it.
  const std::string account = PlayerDataManager::CurrentAccountFolder();
  const std::string unpacked = PlayerDataManager::DownloadFolder();
  if (auto failure = co_await TryUnpack(owner, std::move(*pack.Data), std::move(record.checksum_sha256), unpacked,
                                        std::move(ct), written ? written : std::make_shared<FileCount>())) {
    co_return failure;
  }
  if (PlayerDataManager::CurrentAccountFolder() != account) {
    Files::Delete(Application::DataFolder() / unpacked);
    co_return ApiFailure{.code = "account_switched"};
  }
  const std::string backup = SaveBackups::NewName(account, Timestamp());
  PlayerDataManager::ReplaceAccountFolder(unpacked, backup);
  // The new save is in place; comparing the old ones, which reads them whole, need not hold up the frames.
  const std::vector<std::string> troubles =
      co_await OffMainThread([data = Application::DataFolder().string(), account, backup](std::stop_token stop) {
        return SaveBackups::Prune(data, account, backup, stop);
      });
  for (const std::string& trouble : troubles) Log::Warning("[CloudSaveFilePanel] {}", trouble);
  co_return std::nullopt;
}

}  // namespace CloudSync
