#pragma once

#include "engine/io/files.h"
#include "foundation/player_data_manager.h"
#include "support/game_test.h"

/// A test that starts with a fresh save of the account "0".
class SaveTest : public GameTest {
 protected:
  std::string SavePath() const { return DataFolder() / "0" / PlayerDataManager::kSaveFileName; }
  /// Loads a save whose record is this JSON text.
  void LoadText(const std::string& record) {
    PlayerDataManager::Flush();
    Files::Write(SavePath(), R"({"data":)" + record + "}");
    PlayerDataManager::Load("");
  }
};
