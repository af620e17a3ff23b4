#include "account/cloud_sync.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cctype>
#include <chrono>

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

bool MatchesChecksum(const Bytes& pack, const std::string& checksum) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  return checksum.empty() || std::ranges::equal(checksum, ComputeSha256Hex(pack), {}, lower);
}

/// Writing a pack goes on in the next frame once a frame has spent this long on it, so that the game keeps answering.
/// Each file is flushed to the disk, which can take milliseconds.
constexpr std::chrono::milliseconds kWritingPerFrame{8};

/// Tells whether `folder`, in the data folder, now holds a save that can be loaded. If not, it is gone. A pack that is
/// damaged or too large is refused before anything is written; a good one is written over several frames.
Task<bool> TryUnpack(Lifetime, const Bytes& pack, std::string folder) {
  const std::string path = Application::DataFolder() / folder;
  Files::Delete(path);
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
      Files::Write(path + "/" + entry.name, entry.content);
    }
    PlayerDataManager::CheckSaveIn(folder);
    co_return true;
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] unpack failed: {}", Exceptions::Describe(error));
  }
  try {
    Files::Delete(path);
  } catch (const std::exception& error) {
    Log::Error("[CloudSaveFilePanel] rollback failed: {}", Exceptions::Describe(error));
  }
  co_return false;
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

Task<ApiResult<SaveRecord>> Upload() {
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
  co_return co_await NetworkManager::UploadSaveAsync(std::move(pack), "save_" + Timestamp() + ".gz", metadata);
}

Task<std::optional<ApiFailure>> Download(Lifetime owner, SaveRecord record) {
  const ApiResult<Bytes> pack = co_await NetworkManager::DownloadBytesAsync(record.download_url);
  if (!pack.Ok) co_return pack.Failure();
  if (!MatchesChecksum(*pack.Data, record.checksum_sha256)) co_return ApiFailure{.code = "checksum_mismatch"};

  // The pack is tried out beside the account's folder, which is not touched until there is a good save to replace it.
  const std::string account = PlayerDataManager::CurrentAccountFolder();
  const std::string unpacked = PlayerDataManager::DownloadFolder();
  if (!co_await TryUnpack(owner, *pack.Data, unpacked)) co_return ApiFailure{.code = "unpack_failed"};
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
