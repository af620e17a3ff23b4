#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/json_fields.h"

// A field's name is its key in the file. Keys of a newer build stay in `unknownKeys`, so that every write keeps them.
namespace DecorateMode {

/// One sticker of a work.
struct DecorateStickerInstance {
  bool operator==(const DecorateStickerInstance&) const = default;

  std::string stickerId;
  /// Its centre in the room, in canvas units.
  float posX = 0;
  float posY = 0;
  float scale = 1;
  float rotation = 0;
  bool flipX = false;
  /// Its place in the list when the work was stored. Only the list's own order is ever read.
  int orderInLayer = 0;
  bool animationPlaying = true;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(stickerId, posX, posY, scale, rotation, flipX, orderInLayer, animationPlaying)
};

/// One work of the decorate mode: a room, the stickers on it, and the editor's view of it.
struct DecorateSaveData {
  /// 32 hexadecimal digits, which name its files.
  std::string id;
  int roomType = 0;
  /// A level for room type 1, otherwise a level group.
  int roomKey = 0;
  /// The key with which the work was begun.
  int backgroundId = -1;
  /// In steps of 100 ns since the year 1, UTC.
  std::int64_t lastModifiedTicks = 0;
  /// The `lastModifiedTicks` that the stored preview shows; 0 without one.
  std::int64_t previewGeneratedForTicks = 0;
  float viewPosX = 0;
  float viewPosY = 0;
  float viewScale = 1;
  /// From the bottom layer up.
  std::vector<DecorateStickerInstance> stickers;
  Json::UnknownKeys unknownKeys{};

  JSON_FIELDS(id, roomType, roomKey, backgroundId, lastModifiedTicks, previewGeneratedForTicks, viewPosX, viewPosY,
              viewScale, stickers)
};

}  // namespace DecorateMode
