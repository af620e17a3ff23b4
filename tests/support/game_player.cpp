#include "support/game_player.h"

#include "app/start_sequence.h"
#include "foundation/player_data_manager.h"

void GamePlayer::Restart() {
  RestartEngine();
  StartFoundation();
  PlayerDataManager::Load("");
}

void GamePlayer::Launch(LaunchOptions options) {
  RestartEngine();
  const Task<> start = StartGame(std::move(options));
  WaitUntil([&] { return start.IsDone(); });
  start.Result();
}
