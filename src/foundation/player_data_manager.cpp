#include "foundation/player_data_manager.h"

#include <charconv>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/graphics/pixels.h"
#include "engine/graphics/texture.h"
#include "engine/io/base64.h"
#include "engine/io/files.h"
#include "engine/platform/application.h"
#include "foundation/asset_name.h"
#include "foundation/event_track_manager.h"
#include "foundation/open_save.h"
#include "foundation/save_repair.h"

namespace PlayerDataManager {
namespace {

struct State {
  std::unique_ptr<OpenSave> save;
  std::string accountKey;
  int selectedLevelId = -1;
  Observable<int> dayDreamChapterId{-1};
  Observable<int> dayDreamPageIndex{0};
  Observable<int> unpackChapterId{-1};
  Observable<bool> isDuringPhotoMode{false};
  Event<SaveNotice> notices;
};

State& Current() { return RunState<State>(); }

std::string InDataFolder(const std::string& path) { return Application::DataFolder() / path; }

SaveFile SaveFileIn(const std::string& folder) { return SaveFile(folder + "/" + kSaveFileName); }

/// A replacement waits here, whole and checked, while the old folder is moved away. No account's folder has a dot.
std::string IncomingFolder() { return InDataFolder(CurrentAccountFolder() + ".incoming"); }

/// Ends a replacement, even one of an earlier run: it goes through if the old folder has left, and is dropped if not.
void SettleReplacement() {
  if (!Files::Exists(IncomingFolder())) return;
  const std::string folder = InDataFolder(CurrentAccountFolder());
  if (Files::Exists(folder)) {
    Files::Delete(IncomingFolder());
  } else {
    Files::Move(IncomingFolder(), folder);
  }
}

/// What cannot be deleted now stays, and is tried again at the next load.
void DeleteOrLeave(const std::string& path, std::string_view what) {
  try {
    Files::Delete(InDataFolder(path));
  } catch (const std::exception& error) {
    Log::Warning("[PlayerDataManager] {} stays: {}", what, error.what());
  }
}

/// A room's cover shows the room as it was left. Once the save has lost one of its placements, the picture shows an
/// item that the room no longer holds, so it goes, and the rooms page draws what it can from the save until the room
/// is left again.
void DropCoversOf(const std::vector<int>& rooms) {
  for (const int room : rooms) {
    DeleteOrLeave(AssetName::LevelCoverInSaveFile(room), fmt::format("the cover of room {}", room));
  }
}

}  // namespace

void Load(const std::string& userId) {
  State& state = Current();
  state.save.reset();  // writes what is pending, into its own account's file
  state.accountKey = userId;
  SettleReplacement();
  // A download that a kill cut short can leave a pack's worth of files, which nothing else would remove.
  DeleteOrLeave(DownloadFolder(), "an unfinished download");

  const SaveFile file = SaveFileIn(CurrentAccountFolder());
  file.RemoveLeftovers();
  const bool isNewUser = !file.Exists();
  std::vector<std::string> leftOut;
  PlayerGameData data = isNewUser ? PlayerGameData() : file.Load<PlayerGameData>(PlayerDataKey, &leftOut);
  if (!leftOut.empty())
    Log::Warning("[PlayerDataManager] the save was read only in part: {}", Json::NameLeftOut(leftOut));
  const SaveRepair repair = RepairSave(data);
  const bool isPartial = !leftOut.empty() || repair.hasDropped;
  DropCoversOf(repair.rearrangedRooms);
  if (!isNewUser)
    DateFocusTotals(data, Files::LastWriteTime(InDataFolder(CurrentAccountFolder() + "/" + kSaveFileName)));
  using enum OpenSave::Original;
  OpenSave::Original original = isPartial ? KeepDamaged : WriteOver;
  // A cloud save can come from a device with a newer build, whose keys this one would drop.
  const int version = VersionToInt(Application::Version());
  if (data.versionInt > version) original = KeepNewer;
  data.versionInt = version;
  state.save = std::make_unique<OpenSave>(file, std::move(data), original);
  Save();
  Audio::SetMusicVolume(playerGameData().playerSettings.musicVolume);
  Audio::SetSoundVolume(playerGameData().playerSettings.soundEffectVolume);
  EventTrackManager::AddEventTrack("EventEnterGame", {{"is_new_user", isNewUser}});
}

Event<SaveNotice>& SaveNotices() { return Current().notices; }

bool IsLoaded() { return Current().save != nullptr; }

PlayerGameData& playerGameData() {
  if (!IsLoaded()) throw std::logic_error("no player save is loaded");
  return Current().save->Data();
}

PlayerLevelProgressMode2Data& Mode2Data() { return playerGameData().GetLevelData().playerLevelProgressMode2Data; }

void Save() {
  if (IsLoaded()) Current().save->MarkDirty();
}

bool isDirty() { return IsLoaded() && Current().save->IsDirty(); }

void Flush() {
  if (IsLoaded()) Current().save->Flush();
}

const std::string& CurrentAccountKey() { return Current().accountKey; }

std::string CurrentAccountFolder() {
  return CurrentAccountKey().empty() ? "0" : EncodeAccountFolder(CurrentAccountKey());
}

std::string EncodeAccountFolder(const std::string& raw) { return Base64::EncodeUrlSafe(raw); }

void CheckSaveIn(const std::string& folder) { SaveFileIn(folder).Load<PlayerGameData>(PlayerDataKey); }

std::string DownloadFolder() { return CurrentAccountFolder() + ".download"; }

void ReplaceAccountFolder(const std::string& newFolder, const std::string& backupFolder) {
  CheckSaveIn(newFolder);
  Flush();  // nothing is pending after this, so nothing can be written over the new folder
  SettleReplacement();
  Files::Move(InDataFolder(newFolder), IncomingFolder());
  const std::string folder = InDataFolder(CurrentAccountFolder());
  if (Files::Exists(folder)) Files::Move(folder, InDataFolder(backupFolder));
  Load(CurrentAccountKey());
}

int& selectedLevelId() { return Current().selectedLevelId; }
Observable<int>& SelectedDayDreamChapterId() { return Current().dayDreamChapterId; }
Observable<int>& SelectedDayDreamPageIndex() { return Current().dayDreamPageIndex; }
Observable<int>& SelectedUnpackChapterId() { return Current().unpackChapterId; }
Observable<bool>& IsDuringPhotoMode() { return Current().isDuringPhotoMode; }

int VersionToInt(std::string_view version) {
  int result = 0;
  std::string_view rest = version;
  for (int i = 0; i < 3; ++i) {
    const std::string_view part = rest.substr(0, rest.find('.'));
    int number = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    if (error != std::errc() || end != part.data() + part.size()) {
      throw std::invalid_argument(fmt::format("\"{}\" is not a version", version));
    }
    result = result * 100 + number;
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
  }
  return result;
}

void SaveTex(const std::string& texName, const std::shared_ptr<Texture>& tex) {
  if (tex) {
    tex->ReadPixels().SavePng(InDataFolder(texName));
  } else {
    Log::Warning("SaveTex 被调用但传入的 Texture2D 为 null，跳过保存，名称：{}", texName);
  }
}

std::shared_ptr<Texture> LoadTex(const std::string& texName) {
  if (!Files::Exists(InDataFolder(texName))) return nullptr;
  try {
    return std::make_shared<Texture>(Pixels::LoadPng(InDataFolder(texName)), texName);
  } catch (const std::exception& error) {
    Log::Error("[PlayerDataManager] {}", error.what());
    return nullptr;
  }
}

}  // namespace PlayerDataManager
