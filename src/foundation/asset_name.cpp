/*
 * Builds names by putting ids and numbers into fixed patterns; nothing here checks that an asset
 * of that name exists. Sticker names all pass through OfSticker, which splits the id into its two
 * parts, while the other names take their numbers as they are given. A changed pattern changes
 * which asset or file a caller asks for.
 */
#include "foundation/asset_name.h"

#include <fmt/core.h>

// Without a "-", find returns npos and substr then takes the whole id.
std::string Utility::GetIdPrefix(std::string_view id) { return std::string(id.substr(0, id.find('-'))); }
// Without a "-", npos + 1 wraps to 0, so this too gives the whole id. With several, as in "a-b-c",
// the prefix is "a", the suffix "c", and the middle is dropped.
std::string Utility::GetIdSuffix(std::string_view id) { return std::string(id.substr(id.rfind('-') + 1)); }

namespace AssetName {
namespace {
// For "10055-4" and the kind "scene" this gives "s10055_item4_scene".
std::string OfSticker(std::string_view id, std::string_view kind) {
  return fmt::format("s{}_item{}_{}", Utility::GetIdPrefix(id), Utility::GetIdSuffix(id), kind);
}
}  // namespace

std::string StickerSoloAsset(std::string_view stickerId) { return OfSticker(stickerId, "sticker"); }
std::string StickerSoloClickAreaAsset(std::string_view stickerId) { return OfSticker(stickerId, "sticker_click_area"); }
std::string StickerSoloWithoutOutlineAsset(std::string_view stickerId) {
  return OfSticker(stickerId, "sticker_withoutoutline");
}
std::string StickerInSceneAsset(std::string_view stickerId) { return OfSticker(stickerId, "scene"); }
std::string StickerInSceneAnimAsset(std::string_view stickerId) { return OfSticker(stickerId, "SkeletonData"); }
std::string ColorHintAsset(std::string_view stickerId) { return OfSticker(stickerId, "colorhint"); }
std::string StickerInCreateAsset(std::string_view assetId) { return OfSticker(assetId, "create"); }
std::string StickerInCreateStickerAsset(std::string_view assetId) { return OfSticker(assetId, "createsticker"); }
// The 0 is a fixed character, not padding: index 0 gives "peel01" and index 2 gives "peel03", but
// index 9 would give "peel010".
std::string BeginDragStickerSoundEffect(int index) { return fmt::format("peel0{}", index + 1); }

std::string RoomBg(int levelId) { return fmt::format("s{}_bg", levelId); }
// No underscore comes before "cover", so level 10055 has "s10055_bgcover" here and "s10055_cover"
// from LevelCover.
std::string RoomBgCover(int levelId) { return RoomBg(levelId) + "cover"; }
std::string LevelCompleteLight(int levelId) { return fmt::format("s{}_lighing", levelId); }
// The section number goes in unchanged, so a caller that counts from 0 must add 1 first.
std::string HardModeHintAsset(int levelId, int sectionNumber) {
  return fmt::format("s{}_section{}_hint", levelId, sectionNumber);
}
std::string SectionHintInMode2(int levelId) { return fmt::format("s{}_mode2hint", levelId); }

std::string ChapterBg(int chapterId) { return fmt::format("c{}_bg", chapterId); }
std::string LevelCover(int levelId) { return fmt::format("s{}_cover", levelId); }
std::string LockedLevelCover(int levelId) { return fmt::format("s{}_locked_cover", levelId); }
std::string LevelCoverTop(int levelId) { return fmt::format("s{}_cover_top", levelId); }
std::string LevelCoverCompletedSelected(int levelId) { return fmt::format("s{}_completed_selected", levelId); }
std::string LevelCoverLockedSelected(int levelId) { return fmt::format("s{}_locked_selected", levelId); }
std::string LevelEntranceLayer(int levelId, int layerNumber) {
  return fmt::format("s{}_layer{}", levelId, layerNumber);
}
std::string SelectedLevelCoverOutline(int levelId) { return fmt::format("s{}_level_cover_outline", levelId); }
std::string SelectedLevelCoverGlow(int levelId) { return fmt::format("s{}_selected_glow", levelId); }
std::string SelectedLevelCoverBg(int levelId) { return fmt::format("s{}_selected_bg", levelId); }
std::string CommingSoonHouse(int slotNumber) { return fmt::format("ComingSoonHouse_{}", slotNumber); }
// The same text as LevelCover plus the extension, so the two must not be mixed up: this one names
// a file.
std::string LevelCoverInSaveFile(int levelId) { return fmt::format("s{}_cover.png", levelId); }

std::string DecorateTabSelected(int categoryId) { return fmt::format("tab_{}_s", categoryId); }
std::string DecorateTabUnselected(int categoryId) { return fmt::format("tab_{}_uns", categoryId); }

}  // namespace AssetName
