/*
 * Maps a room type to the keys it offers, and a type and key to the backgrounds that make up the
 * room.
 */
#include "decorate/decorate_room_config.h"

#include "config/vectors.h"
#include "foundation/quillory.h"

namespace DecorateMode::DecorateRoomConfig {

std::span<const int> GetBgKeys(int roomType) {
  if (roomType == 1) return Type1BgKeys;
  if (roomType == 2) return Type2BgKeys;
  if (roomType == 3) return {&Type3BgKey, 1};
  return {};
}

std::vector<Background> BackgroundsOf(int roomType, int roomKey) {
  // Here the key is itself the level; for other types it is looked up as a group.
  if (roomType == 1) return {{roomKey, Vec2(0)}};
  std::vector<Background> backgrounds;
  if (const auto* group = Quillory::TbLevelGroup().GetOrDefault(roomKey)) {
    for (const auto* layer : group->LayerIds_Ref) {
      // A null layer is left out, and the rest still show.
      if (layer) backgrounds.push_back({layer->LevelId, Extensions::ToEngineVector2(layer->Position)});
    }
  }
  return backgrounds;
}

}  // namespace DecorateMode::DecorateRoomConfig
