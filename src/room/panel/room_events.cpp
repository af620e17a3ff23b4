/*
 * Reports the cleaning stage and the unpacking stage of a room to analytics, reading the counters
 * that the save keeps for the level. The cleaning event just reads them, while the unpacking event
 * also counts itself and stores the player data.
 */
#include "room/panel/room_events.h"

#include <algorithm>

#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"

namespace {

// Walks the whole level dictionary on each call and goes by the stored status, so a level just
// finished is counted only if its status was set to Completed before the event is sent.
int CountCompletedLevels(GameMode mode) {
  return static_cast<int>(
      std::ranges::count_if(PlayerDataManager::playerGameData().levelId2LevelDataDic, [mode](const auto& entry) {
        return entry.second.levelStatus == LevelStatus::Completed && Utility::LevelId2GameMode(entry.first) == mode;
      }));
}

}  // namespace

void SendCompleteCleanModeEvent(const RoomSave& save) {
  const PlayerLevelLogData& log = save.Counters();
  EventTrackManager::AddEventTrack("EventCompleteCleaningStage", {{"level_id", save.Level().LevelId},
                                                                  {"timestamp", log.timeStamp},
                                                                  {"hint_count", log.hint_count},
                                                                  {"time_length", log.cleanMode_timelength}});
}

void SendCompleteUnpackLevelEvent(const RoomSave& save, bool isCurrentCompleted) {
  PlayerLevelLogData& log = save.Counters();
  // The reference makes the increment land in the stored log. It comes before the event is built,
  // so after two earlier sends the third carries 3.
  ++log.event_repeat_in_level;
  EventTrackManager::AddEventTrack("EventCompleteUnpackLevel",
                                   {{"level_id", save.Level().LevelId},
                                    {"is_current_completed", isCurrentCompleted},
                                    {"timestamp", log.timeStamp},
                                    {"event_repeat_in_level", log.event_repeat_in_level},
                                    {"main_level_count", CountCompletedLevels(GameMode::Level)},
                                    {"level_count", CountCompletedLevels(GameMode::Unpack)},
                                    {"time_length", log.unpackMode_timelength},
                                    {"edit_mode", log.edit_mode},
                                    {"sticker_placement", log.sticker_placement},
                                    {"sticker_rotate", log.sticker_rotate},
                                    {"sticker_remove", log.sticker_remove},
                                    {"invalid_hint", log.invaild_hint},
                                    {"edit_mode_hint", log.edit_mode_hint},
                                    {"is_first_play", log.resetTimes}});
  // Keeps the raised repeat count, which would otherwise be lost if the game closed before the
  // next save.
  PlayerDataManager::Save();
}
