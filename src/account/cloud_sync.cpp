#include "account/cloud_sync.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "account/api_transport.h"
#include "account/cloud_save_pack.h"
#include "account/network_manager.h"
#include "account/save_backups.h"
#include "engine/core/exception_text.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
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

/// The cloud's record, when the pack with this checksum is what the cloud now holds.
Task<std::optional<SaveRecord>> LandedAnyway(std::string checksum) {
  const ApiResult<SaveRecord> latest = co_await NetworkManager::GetLatestSaveAsync();
  if (latest.Ok && latest.Data && IsSameChecksum(latest.Data->checksum_sha256, checksum)) co_return latest.Data;
  co_return std::nullopt;
}

/// Writing a pack goes on in the next frame once a frame has spent this long on it, so that the game keeps answering.
/// Each file is flushed to the disk, which can take milliseconds.
constexpr std::chrono::milliseconds kWritingPerFrame{8};

/// A folder being written, which goes again unless it is kept: however its writer ends, even when its owner goes.
class FolderInTheMaking {
 public:
  explicit FolderInTheMaking(std::string path) : path_(std::move(path)) {}
  FolderInTheMaking(const FolderInTheMaking&) = delete;
  FolderInTheMaking& operator=(const FolderInTheMaking&) = delete;
  ~FolderInTheMaking() {
    if (isKept_) return;
    try {
      Files::Delete(path_);
    } catch (const std::exception& error) {
      Log::Error("[CloudSaveFilePanel] rollback failed: {}", Exceptions::Describe(error));
    }
  }

  void Keep() { isKept_ = true; }

 private:
  std::string path_;
  bool isKept_ = false;
};

/// Makes `folder`, in the data folder, hold the pack's save, and checks that it can be loaded. A pack that is damaged
/// or too large is refused before anything is written; a good one is written over several frames, and `ct` can stop it
/// between them. Whatever stops it, the folder is gone.
Task<std::optional<ApiFailure>> TryUnpack(Lifetime, const Bytes& pack, std::string folder, Cancellation ct) {
  const std::string path = Application::DataFolder() / folder;
  Files::Delete(path);
  FolderInTheMaking written(path);
  const auto isCancelled = [&] { return ct && ct(); };
  try {
    Bytes unpacked;
    const std::vector<Entry> entries = ReadPack(pack, unpacked);
    Files::CreateFolder(path);
    auto frameEnd = std::chrono::steady_clock::now() + kWritingPerFrame;
    for (const Entry& entry : entries) {
      if (std::chrono::steady_clock::now() > frameEnd) {
        co_await NextFrame();
        frameEnd = std::chrono::steady_clock::now() + kWritingPerFrame;
      }
      if (isCancelled()) co_return NetworkManager::Cancelled();
      Files::Write(path + "/" + entry.name, entry.content);
    }
    PlayerDataManager::CheckSaveIn(folder);
    written.Keep();
    co_return std::nullopt;
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] unpack failed: {}", Exceptions::Describe(error));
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

Task<ApiResult<SaveRecord>> Upload(Cancellation ct, TransferProgress progress) {
  PlayerDataManager::Flush();
  if (!HasReadableSave()) co_return ApiFailure{.code = "no_local_save"};
  Bytes pack;
  try {
    pack = PackAccountFolderToGzip(AccountFolderPath());
  } catch (const FolderTooLarge& error) {
    Log::Warning("[CloudSaveFilePanel] the save is too large to upload: {}", error.what());
    co_return ApiFailure{.code = "save_too_large"};
  }
  SaveMetadata metadata = DescribeLocalSave();
  metadata.checksum_sha256 = ComputeSha256Hex(pack);
  ApiResult<SaveRecord> stored = co_await NetworkManager::UploadSaveAsync(
      std::move(pack), "save_" + Timestamp() + ".gz", metadata, std::move(ct), std::move(progress));
  // The request's connection has been reset by now, so the server will never take more of it than it has.
  if (!stored.Ok && MayHaveLanded(stored.ErrorCode)) {
    if (std::optional<SaveRecord> landed = co_await LandedAnyway(metadata.checksum_sha256)) {
      Log::Info("[CloudSaveFilePanel] the upload reached the server before it ended ({})", stored.ErrorCode);
      co_return ApiResult<SaveRecord>::Success(std::move(landed));
    }
  }
  co_return stored;
}

Task<std::optional<ApiFailure>> Download(Lifetime owner, SaveRecord record, Cancellation ct,
                                         TransferProgress progress) {
  const ApiResult<Bytes> pack =
      co_await NetworkManager::DownloadBytesAsync(record.download_url, ct, std::move(progress));
  if (!pack.Ok) co_return pack.Failure();
  if (!MatchesChecksum(*pack.Data, record.checksum_sha256)) co_return ApiFailure{.code = "checksum_mismatch"};

  // The pack is tried out beside the account's folder, which is not touched until there is a good save to replace it.
  const std::string account = PlayerDataManager::CurrentAccountFolder();
  const std::string unpacked = PlayerDataManager::DownloadFolder();
  if (auto failure = co_await TryUnpack(owner, *pack.Data, unpacked, std::move(ct))) co_return failure;
  if (PlayerDataManager::CurrentAccountFolder() != account) {
    Files::Delete(Application::DataFolder() / unpacked);
    co_return ApiFailure{.code = "account_switched"};
  }
  const std::string backup = SaveBackups::NewName(account, Timestamp());
  PlayerDataManager::ReplaceAccountFolder(unpacked, backup);
  SaveBackups::Prune(account, backup);
  co_return std::nullopt;
}

}  // namespace CloudSync
