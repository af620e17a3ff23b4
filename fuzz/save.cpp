// The input is a player's save file. It is repaired against the tables in the folder that QUILLORY_BUNDLES names.

#include <cstdlib>

#include "engine/assets/bundles.h"
#include "engine/io/files.h"
#include "engine/io/save_file.h"
#include "engine/platform/application.h"
#include "foundation/player_data_manager.h"
#include "foundation/quillory.h"
#include "foundation/save_repair.h"
#include "support/temp_folder.h"
#include "target.h"

using PlayerDataManager::kSaveFileName;
using PlayerDataManager::PlayerDataKey;

namespace {

// Only the first input pays for the loading, as the tables stay for the rest of the process. The
// folder is set before Init needs it.
void LoadTablesOnce() {
  if (Quillory::datatableManager()) return;
  const char* bundles = std::getenv("QUILLORY_BUNDLES");
  Require(bundles != nullptr, "QUILLORY_BUNDLES is set");
  Bundles::SetFolder(bundles);
  Quillory::datatableManager().emplace().Init();
}

}  // namespace

void Fuzz(std::string_view input) {
  LoadTablesOnce();
  const TempFolder folder;
  // A new folder for each input, so that no save from an earlier one is read.
  Application::SetDataFolder(folder.Path());
  Files::Write(folder.Path() / kSaveFileName, input);
  const SaveFile file(kSaveFileName);

  PlayerGameData save;
  try {
    save = file.Load<PlayerGameData>(PlayerDataKey);
  } catch (const std::runtime_error&) {
    // Input that cannot be read is a fair outcome. An exception of another kind is not caught and
    // ends the run.
    return;
  }
  // As the game does after each load.
  RepairSave(save);
  file.Save(PlayerDataKey, save);
  // The comparison starts from what the game wrote, since the input itself may be laid out
  // differently or need repair.
  const Bytes written = Files::Read(folder.Path() / kSaveFileName);
  PlayerGameData reloaded = file.Load<PlayerGameData>(PlayerDataKey);
  RepairSave(reloaded);
  file.Save(PlayerDataKey, reloaded);
  // Holds only if one repair is enough: a repair that changed its own result on the next load
  // would fail here.
  Require(Files::Read(folder.Path() / kSaveFileName) == written,
          "a save that the game has written is written again unchanged");
}
