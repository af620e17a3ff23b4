#pragma once

#include "foundation/player_level_data.h"

/// One room's share of the save. It names its level itself, because the selected level is cleared as soon as the player
/// leaves, while the room is still on the screen.
class RoomSave {
 public:
  explicit RoomSave(int levelId) : levelId_(levelId) {}

  PlayerLevelData& Level() const;
  PlayerLevelProgressMode2Data& Progress() const { return Level().playerLevelProgressMode2Data; }
  PlayerLevelLogData& Counters() const { return Level().playerLevelLogData; }

 private:
  int levelId_;
};

/// Where there is nothing to do, all is done.
inline float ShareDone(size_t done, size_t total) { return total == 0 ? 1 : static_cast<float>(done) / total; }
