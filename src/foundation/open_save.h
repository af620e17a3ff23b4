#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/io/save_file.h"
#include "foundation/player_data_manager.h"
#include "foundation/player_game_data.h"

/// A loaded save, tied for life to the file that it came from, so that it can never be written into another account.
///
/// While it is dirty it writes itself in the per-frame hook, when the game pauses or quits, and when it is destroyed.
/// It tells the player, through `PlayerDataManager::SaveNotices`, when writing begins to fail and when it works again.
class OpenSave : public Object {
 public:
  /// Whether the file as it was is kept under another name before it is first written over, and why.
  enum class Original {
    WriteOver,
    /// It was read only in part.
    KeepDamaged,
    /// A newer build wrote it, and may have kept in it what this build cannot read.
    KeepNewer,
  };

  OpenSave(SaveFile file, PlayerGameData data, Original original = Original::WriteOver);
  ~OpenSave() override;

  PlayerGameData& Data() { return data_; }
  void MarkDirty() { isDirty_ = true; }
  bool IsDirty() const { return isDirty_; }
  /// Throws when the write fails, and stays dirty.
  void Flush();

 private:
  void Update();
  void StartNewFocusDay();
  void TryFlush();
  void Write();
  void Notify(PlayerDataManager::SaveNotice notice) const;

  SaveFile file_;
  PlayerGameData data_;
  bool isDirty_ = false;
  Original original_;
  /// From the first write that fails to the next that works.
  bool isFailing_ = false;
  /// The last write, as the save is closed, tells nobody.
  bool isClosing_ = false;
  /// Seconds until the next attempt; set for as long as writing fails.
  std::optional<double> retryIn_;
};
