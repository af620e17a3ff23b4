#pragma once

#include <string>

#include "decorate/decorate_save_data.h"

/// The ways into the editor.
namespace DecorateMode::DecorateModeFlow {

/// The work that the editor opens.
std::string& CurrentSaveId();

/// Closes every panel and opens the editor.
void EnterEditor(std::string saveId);
/// When the new work cannot be stored, everything stays as it is.
void CreateAndEnterEditor(int roomType, int bgKey);
/// Stores a work, or else tells the player in a toast that it could not.
bool TryStore(DecorateSaveData& data);

}  // namespace DecorateMode::DecorateModeFlow
