#pragma once

#include <optional>

#include "engine/core/object.h"
#include "engine/io/save_file.h"
#include "foundation/player_game_data.h"

/// A loaded save, tied for life to the file that it came from, so that it can never be written into another account.
///
/// While it is dirty it writes itself in the per-frame hook, when the game pauses or quits, and when it is destroyed.
class OpenSave : public Object {
 public:
  OpenSave(SaveFile file, PlayerGameData data);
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

  SaveFile file_;
  PlayerGameData data_;
  bool isDirty_ = false;
  /// Seconds until the next attempt; set for as long as writing fails.
  std::optional<double> retryIn_;
};
