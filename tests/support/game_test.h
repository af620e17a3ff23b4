#pragma once

#include "foundation/player_data_manager.h"
#include "support/engine_test.h"
#include "support/game_player.h"

/// A test that plays the game.
class GameTest : public testing::Test, public GamePlayer {
 protected:
  static PlayerGameData& Save() { return PlayerDataManager::playerGameData(); }
};
