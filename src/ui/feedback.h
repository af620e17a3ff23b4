#pragma once

#include "engine/platform/services.h"
#include "foundation/player_data_manager.h"

/// A short vibration, unless the player has turned it off.
inline void VibrateIfOn() {
  if (PlayerDataManager::playerGameData().playerSettings.isVibrationOn) Haptics::Pop();
}
