#include "decorate/decorate_save_storage.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/crypto.h"
#include "engine/io/save_file.h"
#include "foundation/player_data_manager.h"
#include "ui/dialogs/game_toast_panel.h"

namespace DecorateMode::DecorateSaveStorage {
namespace {

constexpr size_t kIdLength = 32;

bool IsWellFormed(const std::string& id) {
  return id.size() == kIdLength && id.find_first_not_of("0123456789abcdefABCDEF") == id.npos;
}

std::string PathOf(const char* prefix, const std::string& id, const char* extension) {
  if (!IsWellFormed(id)) throw std::invalid_argument("malformed id of a decorate save");
  return PlayerDataManager::CurrentAccountFolder() + prefix + id + extension;
}

std::int64_t UtcTicks() {
  using namespace std::chrono;
  using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
  return (floor<Ticks>(Time::Now()) - sys_days(year(1) / January / 1)).count();
}

// A file that cannot even be asked about may well be there.
bool IsSurelyMissing(const std::string& saveId) {
  try {
    return !Exists(saveId);
  } catch (const std::exception&) {
    return false;
  }
}

/// Throws when the file cannot be read; nothing when it is missing.
std::optional<DecorateSaveData> Read(const std::string& saveId, std::vector<std::string>* leftOut = nullptr) {
  if (!Exists(saveId)) return std::nullopt;
  return SaveFile(BuildFilePath(saveId)).Load<DecorateSaveData>(DataKey, leftOut);
}

/// Every write of a work goes through here. A file that reads only in part, or not at all, is kept beside it first,
/// and the player is told, so that nothing of the original is lost without a word. Keys that this build does not
/// know travel in the record, and need no copy.
void Write(const DecorateSaveData& data) {
  const SaveFile file(BuildFilePath(data.id));
  bool isDamaged = false;
  try {
    std::vector<std::string> leftOut;
    Read(data.id, &leftOut);
    isDamaged = !leftOut.empty();
  } catch (const std::exception&) {
    isDamaged = true;
  }
  std::optional<SaveFile::KeptCopy> copy;
  if (isDamaged) copy = file.KeepOriginal();
  file.Save(DataKey, data);
  if (!copy) return;
  // Told only once the work is written over, so that a kill before then leaves the telling to the next run. A copy
  // that was there already is one that the work was never written after, by a run that a kill cut short or by a write
  // of this run that failed, so nobody has been told of it yet.
  Log::Warning("[DecorateSaveStorage] the work {} was not read whole; it was {}kept as {}", data.id,
               copy->isNew ? "" : "already ", copy->path);
  QuilloryUI::GameToastPanel::ShowToast("这件作品有部分内容没能读出，\n原来的文件已另存一份");
}

void LogFailure(fmt::format_string<const std::string&, const char*> format, const std::string& saveId,
                const Action& attempt) {
  try {
    attempt();
  } catch (const std::exception& error) {
    Log::Error(format, saveId, error.what());
  }
}

}  // namespace

std::string GenerateNewId() { return Crypto::RandomHex(kIdLength / 2); }
std::string BuildFilePath(const std::string& saveId) { return PathOf("/DecorateSave_", saveId, ".es3"); }
std::string BuildPreviewPath(const std::string& saveId) { return PathOf("/DecoratePreview_", saveId, ".png"); }
bool Exists(const std::string& saveId) { return IsWellFormed(saveId) && SaveFile(BuildFilePath(saveId)).Exists(); }

void Save(DecorateSaveData* data) {
  if (!data) return Log::Warning("[DecorateSaveStorage] Save 传入 null 被忽略。");
  if (data->id.empty()) data->id = GenerateNewId();
  data->lastModifiedTicks = UtcTicks();
  Write(*data);
}

std::optional<DecorateSaveData> Load(const std::string& saveId) {
  if (IsWellFormed(saveId)) SaveFile(BuildFilePath(saveId)).RemoveLeftovers();
  std::optional<DecorateSaveData> data;
  std::vector<std::string> leftOut;
  LogFailure("[DecorateSaveStorage] 读取自由拼贴存档失败 id={}: {}", saveId, [&] { data = Read(saveId, &leftOut); });
  if (!leftOut.empty())
    Log::Warning("[DecorateSaveStorage] the work {} was read only in part: {}", saveId, Json::NameLeftOut(leftOut));
  if (data) data->id = saveId;
  return data;
}

void Delete(const std::string& saveId) {
  if (IsWellFormed(saveId)) {
    LogFailure("[DecorateSaveStorage] 删除文件失败 id={}: {}", saveId,
               [&] { SaveFile(BuildFilePath(saveId)).Delete(); });
    LogFailure("[DecorateSaveStorage] 删除预览图失败 id={}: {}", saveId,
               [&] { SaveFile(BuildPreviewPath(saveId)).Delete(); });
  }
  if (PlayerDataManager::IsLoaded() && std::erase(PlayerDataManager::playerGameData().decorateSaveIds, saveId) > 0)
    PlayerDataManager::Save();
}

std::vector<DecorateSaveData> LoadAllOrderedByLastModifiedDesc(std::vector<std::string>* unreadableIds) {
  std::vector<DecorateSaveData> saves;
  if (!PlayerDataManager::IsLoaded()) return saves;

  std::vector<std::string>& index = PlayerDataManager::playerGameData().decorateSaveIds;
  std::erase_if(index, IsSurelyMissing);
  PlayerDataManager::Save();
  for (const std::string& id : std::set(index.begin(), index.end())) {
    if (auto save = Load(id)) {
      saves.push_back(std::move(*save));
    } else if (unreadableIds) {
      unreadableIds->push_back(id);
    }
  }
  std::ranges::sort(saves, std::greater(), &DecorateSaveData::lastModifiedTicks);
  return saves;
}

void MarkPreviewGenerated(const std::string& saveId, std::int64_t forTicks) {
  auto data = Load(saveId);
  if (!data) return;
  data->previewGeneratedForTicks = forTicks;
  LogFailure("[DecorateSaveStorage] MarkPreviewGenerated 写回失败 id={}: {}", saveId, [&] { Write(*data); });
}

}  // namespace DecorateMode::DecorateSaveStorage
