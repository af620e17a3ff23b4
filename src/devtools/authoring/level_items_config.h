/*
 * Plain records that are read and written as JSON through the JSON_FIELDS list in each.
 * LevelStickerConfig is the root and maps a level to its LevelItemsConfig, whose lists hold the
 * small item records. A member that is renamed, added or removed has to be changed in its
 * JSON_FIELDS list as well.
 */
#pragma once

#include "devtools/authoring/editable_mode2_sticker_conf.h"

// What an editor of rooms keeps about the items that each room starts with.

struct StaticRoomItemInfo {
  std::string stickerId;
  /// A cell.
  Vec3Int originalPos{0};

  JSON_FIELDS(stickerId, originalPos)
};

struct BounsRoomItemInfo : StaticRoomItemInfo {
  float progress = 0;

  // The inherited fields are named again, because this list stands for the whole derived record.
  JSON_FIELDS(stickerId, originalPos, progress)
};

struct IncorrectlyStatusedItemInfo : StaticRoomItemInfo {
  float rotation = 0;

  JSON_FIELDS(stickerId, originalPos, rotation)
};

struct StaticRoomItemRectInfo {
  std::string resId;
  EditableRect rect;

  JSON_FIELDS(resId, rect)
};

struct BaseBoardRoomItemInfo {
  std::string stickerId;
  // Unlike the cell positions of the other records, this one can hold fractions.
  Vec2 originalPos{0};

  JSON_FIELDS(stickerId, originalPos)
};

/// The items of one room, in a list for each kind.
struct LevelItemsConfig {
  LevelItemsConfig() = default;
  explicit LevelItemsConfig(int levelId) : levelId(levelId) {}

  int levelId = 0;
  std::vector<StaticRoomItemInfo> staticRoomItemInfos;
  std::vector<BaseBoardRoomItemInfo> boardRoomItemInfos;
  std::vector<BounsRoomItemInfo> bounsRoomItemInfos;
  std::vector<StaticRoomItemInfo> garbageRoomItemInfos;
  std::vector<StaticRoomItemInfo> misplacedRoomItemInfos;
  std::vector<IncorrectlyStatusedItemInfo> incorrectluStatusItemInfos;
  std::vector<StaticRoomItemInfo> stainRoomItemInfos;
  std::vector<StaticRoomItemRectInfo> orderedItemRectInRenderTexture;

  JSON_FIELDS(levelId, staticRoomItemInfos, boardRoomItemInfos, bounsRoomItemInfos, garbageRoomItemInfos,
              misplacedRoomItemInfos, incorrectluStatusItemInfos, stainRoomItemInfos, orderedItemRectInRenderTexture)
};

struct LevelStickerConfig {
  // Each value also carries a levelId of its own. Nothing here ties it to the key, so code that
  // adds an entry has to set both.
  OrderedMap<int, LevelItemsConfig> LevelId2LevelItemsDic;

  JSON_FIELDS(LevelId2LevelItemsDic)
};
