/*
 * Looks the level up by id on each call, keeping no reference.
 */
#include "room/room_save.h"

#include "foundation/player_data_manager.h"

PlayerLevelData& RoomSave::Level() const { return PlayerDataManager::playerGameData().GetLevelData(levelId_); }
