#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/observable.h"
#include "foundation/player_game_data.h"

class Texture;

/// Owns the save of the current account, and holds the selections that the screens hand to each other.
///
/// `Save` only marks the save, so it can be called freely. The file is written once in that frame, and at the latest
/// when the game quits, goes to the background or loads another account. A write that fails is tried again.
namespace PlayerDataManager {

inline constexpr const char* PlayerDataKey = "data";
inline constexpr const char* kSaveFileName = "PlayerData.es3";

/// What the player is told of their save.
enum class SaveNotice {
  /// It was read only in part, and the file as it was is kept beside the new one.
  OriginalKept,
  /// A newer build wrote it, and the file as it was is kept beside the new one: this build drops what it does not
  /// know. Told in place of `OriginalKept`.
  NewerKept,
  /// A change cannot be written now. Raised once, however often the write is tried again.
  Failing,
  /// What was pending is written after all.
  Recovered,
};
/// Raised in the frame of the event. Closing the game or switching accounts raises nothing.
Event<SaveNotice>& SaveNotices();

/// Opens an account's save, or starts one. References into the previous save end here.
/// Throws when the file cannot be read; no save is loaded then, and the file is left alone. A file read only in part,
/// one that lost entries to `RepairSave`, or one of a newer build is kept under another name before the save is first
/// written, unless a copy with its bytes is kept already. The temporaries that a killed write left beside it go first.
void Load(const std::string& userId);
bool IsLoaded();
/// Throws unless a save is loaded.
PlayerGameData& playerGameData();
/// The progress of the selected room.
PlayerLevelProgressMode2Data& Mode2Data();

void Save();
bool isDirty();
/// Writes a pending change now, as before the folder is packed. Throws when that fails.
void Flush();

/// The server's id of the account that was last loaded; empty for none.
const std::string& CurrentAccountKey();
/// Where that account's files lie, relative to the data folder.
std::string CurrentAccountFolder();
std::string EncodeAccountFolder(const std::string& raw);

/// Throws unless the folder, relative to the data folder, holds a save that `Load` can read.
void CheckSaveIn(const std::string& folder);
/// Where a download for the current account is written and checked, relative to the data folder. Loading the account
/// removes what a run cut short left there.
std::string DownloadFolder();
/// Makes `newFolder` the current account's folder, keeps the old one as `backupFolder`, and loads the new save.
/// Both are relative to the data folder. However it fails or is cut short, the next load finds the old or the new save.
void ReplaceAccountFolder(const std::string& newFolder, const std::string& backupFolder);

/// The level that a level panel opens; -1 for none.
int& selectedLevelId();
Observable<int>& SelectedDayDreamChapterId();
Observable<int>& SelectedDayDreamPageIndex();
Observable<int>& SelectedUnpackChapterId();
Observable<bool>& IsDuringPhotoMode();

/// "1.2.3" gives 10203. Throws unless the text starts with three numbers.
int VersionToInt(std::string_view version);

/// Pictures as PNG files, by paths relative to the data folder. A null texture is skipped with a warning.
void SaveTex(const std::string& texName, const std::shared_ptr<Texture>& tex);
/// Null when there is no such file. A broken one is logged and counts as missing, since it can be drawn again.
std::shared_ptr<Texture> LoadTex(const std::string& texName);

}  // namespace PlayerDataManager
