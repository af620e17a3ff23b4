/*
 * Creates, stores and opens works of the decorate mode. The editor learns which work to open from
 * the shared id and not from an argument, so `EnterEditor` sets the id before it opens the panel.
 */
#include "decorate/decorate_mode_flow.h"

#include "decorate/decorate_save_storage.h"
#include "decorate/editor/decorate_main_panel.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "foundation/player_data_manager.h"
#include "ui/dialogs/game_toast_panel.h"

namespace DecorateMode::DecorateModeFlow {
namespace {
struct State {
  std::string currentSaveId;
};
}  // namespace

std::string& CurrentSaveId() { return RunState<State>().currentSaveId; }

void EnterEditor(std::string saveId) {
  CurrentSaveId() = std::move(saveId);
  Panels::CloseAll();
  Panels::Open<QuilloryUI::DecorateMainPanel>(UILayer::Common);
}

void CreateAndEnterEditor(int roomType, int bgKey) {
  DecorateSaveData data{
      .id = DecorateSaveStorage::GenerateNewId(), .roomType = roomType, .roomKey = bgKey, .backgroundId = bgKey};
  // Stored before it is listed, so that a failed save leaves no id in the player's data without a
  // work behind it.
  if (!TryStore(data)) return;
  PlayerDataManager::playerGameData().decorateSaveIds.push_back(data.id);
  PlayerDataManager::Save();
  EnterEditor(data.id);
}

bool TryStore(DecorateSaveData& data) {
  try {
    DecorateSaveStorage::Save(&data);
    return true;
  } catch (const std::exception& error) {
    Log::Error("[DecorateModeFlow] {}", error.what());
    QuilloryUI::GameToastPanel::ShowToast("作品没能保存，请检查存储空间后再试");
    return false;
  }
}

}  // namespace DecorateMode::DecorateModeFlow
