/*
 * Holds the locations that the authoring tools read and write, in two forms. The constants are
 * relative paths that begin at "Assets/" and are left for the caller to resolve. The functions
 * return complete paths to JSON files that lie next to the data folder, worked out through
 * BesideDataFolder on each call.
 */
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/platform/application.h"

/// Where the level-authoring tools keep their pictures, layouts and records.
namespace EditorPath {

inline constexpr std::string_view Mode1StickerSpritePath = "Assets/GameAssets/DynamicAssets/StickerInScene";
inline constexpr std::string_view Mode2StickerSpritePath = "Assets/GameAssets/DynamicAssets/StickerCreate";
inline constexpr std::string_view StickerAnimPath = "Assets/GameAssets/DynamicAssets/Anim";
inline constexpr std::string_view DaydreamStickerSoloSpritePath = "Assets/GameAssets/DynamicAssets/StickerSolo";
inline constexpr std::string_view Mode2StickerSoloSpritePath = "Assets/GameAssets/DynamicAssets/StickerCreateSticker";
inline constexpr std::string_view RoomBgPath = "Assets/GameAssets/DynamicAssets/RoomBg";
inline constexpr std::string_view LockedLevelCoverPath = "Assets/GameAssets/DynamicAssets/LockedLevelCover";

inline constexpr std::string_view roomItemPrefabPath = "Assets/EditorRes/CustomPaste/Res/RoomItem.xml";
inline constexpr std::string_view roomItemSoloPrefabPath = "Assets/EditorRes/CustomPaste/Res/RoomItemSolo.xml";
inline constexpr std::string_view dayDreamStickerSoloPrefabPath =
    "Assets/EditorRes/DayDream/Res/DayDreamStickerSoloInEditor.xml";

// With the data folder "/work/Assets", the path "ThirdParty/a.json" becomes
// "/work/ThirdParty/a.json". The ".." is resolved in the text alone, so the file need not exist
// and symbolic links are not followed. The argument must be relative, because an absolute one
// would replace the data folder in the join.
inline std::filesystem::path BesideDataFolder(std::string_view path) {
  return (Application::DataFolder() / ".." / path).lexically_normal();
}
inline std::filesystem::path StickerConfigPath() {
  return BesideDataFolder("ThirdParty/tempStickerConfig/bin/data/sticker/tempStickerConfig.json");
}
inline std::filesystem::path StickerTagConfigPath() {
  return BesideDataFolder("ThirdParty/tempStickerConfig/bin/data/sticker/tempTagConfig.json");
}
inline std::filesystem::path LevelConfigPath() {
  return BesideDataFolder("ThirdParty/tempStickerConfig/bin/data/level/tempLevelConfig.json");
}
inline std::filesystem::path DayDreamStickerSoloPosConfigPath() {
  return BesideDataFolder("ThirdParty/daydreamStickerConfig/stickerSoloPos.json");
}

}  // namespace EditorPath
