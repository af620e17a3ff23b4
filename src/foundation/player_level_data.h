#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ordered_map.h"
#include "engine/io/json_fields.h"
#include "foundation/enums.h"

// The part of the save that belongs to one level. A field's name is its key in the file: renaming it loses its value.
// Keys of a newer build stay in each record's `unknownKeys`, so that every write keeps them.

struct PastedStickerInfo {
  /// The slot's sticker.
  std::string stickerId;
  /// The tray sticker that went into the slot: the slot's own, or a twin.
  std::string fromStickerId;
  int pasteOrder = 0;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(stickerId, fromStickerId, pasteOrder)
};

/// How far a collage level has come.
struct PlayerLevelProgressData {
  bool HasProgress() const { return !pastedStickerInfos.empty(); }
  /// Takes back the current section's stickers if they were pasted under another difficulty than the chosen one.
  /// This must be the record of the selected level.
  void ClearSectionProgressIfDifficultyChanged();

  std::vector<PastedStickerInfo> pastedStickerInfos;
  int lastStickerPasteOrderIndex = 0;
  Difficulty lastPlayedDifficulty = Difficulty::Easy;
  /// The current section, counted from 1.
  int lastSectionId = 1;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(pastedStickerInfos, lastStickerPasteOrderIndex, lastPlayedDifficulty, lastSectionId)
};

struct PastedStickerMode2Info {
  std::string StickerId;
  /// A cell of the room's grid.
  Vec3Int PositionInRoom{0};
  RoomItemOrientation roomItemOrientation = RoomItemOrientation::Normal;
  bool IsInCorrectPosition = false;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(StickerId, PositionInRoom, roomItemOrientation, IsInCorrectPosition)
};

/// How far a room level has come.
struct PlayerLevelProgressMode2Data {
  int lastSectionId = 0;
  /// The introduction of the cleaning stage has played.
  bool beginCleanMode = false;
  std::vector<std::string> cleanModeCompletedItemIds;
  bool completedCleanMode = false;
  /// The next item to come out of the box.
  int nextGenerateRoomItemIndex = 0;
  /// Where the items from the box stand.
  OrderedMap<std::string, PastedStickerMode2Info> stickerId2StickerInfoDic;
  bool inHintMode = false;
  /// The best unpacking progress reached, from 0 to 1.
  float maxProgress = 0;
  /// Of this play of the room: a restart lowers it, while the level's own status stays.
  LevelStatus levelStatus = LevelStatus::NeverPlay;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(lastSectionId, beginCleanMode, cleanModeCompletedItemIds, completedCleanMode, nextGenerateRoomItemIndex,
              stickerId2StickerInfoDic, inHintMode, maxProgress, levelStatus)
};

struct CompletedRoomItemInfo {
  std::string stickerId;
  std::string stickerMetadataId;
  std::string stickerResId;
  RoomItemOrientation orientation = RoomItemOrientation::Normal;
  /// The item's local position in the room.
  Vec3 position{0};
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(stickerId, stickerMetadataId, stickerResId, orientation, position)
};

/// A finished room, as the clock mode draws it.
struct PlayerCompletedLevelProgressMode2Data {
  /// In drawing order.
  std::vector<CompletedRoomItemInfo> completedRoomItemInfos;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(completedRoomItemInfos)
};

/// The counters of one visit to a finished room.
struct UnpackModeAdjustmentLogData {
  int edit_mode = 0;
  int sticker_placement = 0;
  int sticker_rotate = 0;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(edit_mode, sticker_placement, sticker_rotate)
};

/// What the analytics events tell about one play of a level.
struct PlayerLevelLogData {
  void AppendLogAndSave(std::string_view entry);
  /// Starts afresh, and counts that in `resetTimes`.
  void Reset() { *this = {.resetTimes = resetTimes + 1}; }

  /// Seconds of play in a collage level, and in the two stages of a room.
  float dayDream_timelength = 0;
  float cleanMode_timelength = 0;
  float unpackMode_timelength = 0;
  int enter_count = 0;
  /// The moves of a collage level, each ended by "|".
  std::string log;
  int resetTimes = 0;
  /// When a room was first entered, in Unix milliseconds.
  std::int64_t timeStamp = 0;
  int event_repeat_in_level = 0;
  int edit_mode = 0;
  int sticker_placement = 0;
  int sticker_rotate = 0;
  int sticker_remove = 0;
  int invaild_hint = 0;
  int edit_mode_hint = 0;
  int hint_count = 0;
  int enter_adjustment_count = 0;
  UnpackModeAdjustmentLogData unpackModeAdjustmentLogData;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(dayDream_timelength, cleanMode_timelength, unpackMode_timelength, enter_count, log, resetTimes, timeStamp,
              event_repeat_in_level, edit_mode, sticker_placement, sticker_rotate, sticker_remove, invaild_hint,
              edit_mode_hint, hint_count, enter_adjustment_count, unpackModeAdjustmentLogData)
};

/// All that is kept about one level. Its operations leave saving to their caller.
struct PlayerLevelData {
  /// Raises the status and never lowers it. A first completion queues the level's decorate stickers for announcement.
  void SetMaxLevelStatus(LevelStatus status);
  /// The finished room and the log stay.
  void ClearLevelProgressData();
  void ResetLevelLogData() { playerLevelLogData.Reset(); }

  int LevelId = -1;
  LevelStatus levelStatus = LevelStatus::NeverPlay;
  PlayerLevelProgressData playerLevelProgressData;
  PlayerLevelProgressMode2Data playerLevelProgressMode2Data;
  PlayerCompletedLevelProgressMode2Data playerCompletedLevelProgressMode2Data;
  bool hasSubmittedSurvey = false;
  PlayerLevelLogData playerLevelLogData;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(LevelId, levelStatus, playerLevelProgressData, playerLevelProgressMode2Data,
              playerCompletedLevelProgressMode2Data, hasSubmittedSurvey, playerLevelLogData)
};
