#pragma once

#include <string>
#include <string_view>

namespace Utility {
/// The text before the first "-" of a sticker id such as "10055-4", and the text after the last.
std::string GetIdPrefix(std::string_view id);
std::string GetIdSuffix(std::string_view id);
}  // namespace Utility

/// The names of the assets that belong to a sticker, a level, a chapter or a category.
namespace AssetName {

// Stickers and room items

/// The outlined sticker in the tray.
std::string StickerSoloAsset(std::string_view stickerId);
std::string StickerSoloClickAreaAsset(std::string_view stickerId);
std::string StickerSoloWithoutOutlineAsset(std::string_view stickerId);
std::string StickerInSceneAsset(std::string_view stickerId);
std::string StickerInSceneAnimAsset(std::string_view stickerId);
std::string ColorHintAsset(std::string_view stickerId);
/// An item as it stands in a room, and as the item tray shows it.
std::string StickerInCreateAsset(std::string_view assetId);
std::string StickerInCreateStickerAsset(std::string_view assetId);
/// One of the three peeling sounds, counted from 0.
std::string BeginDragStickerSoundEffect(int index);

// Levels

std::string RoomBg(int levelId);
/// What lies in front of the scene.
std::string RoomBgCover(int levelId);
std::string LevelCompleteLight(int levelId);
/// The blueprint of a section, counted from 1.
std::string HardModeHintAsset(int levelId, int sectionNumber);
std::string SectionHintInMode2(int levelId);

// Level selection

std::string ChapterBg(int chapterId);
std::string LevelCover(int levelId);
std::string LockedLevelCover(int levelId);
std::string LevelCoverTop(int levelId);
std::string LevelCoverCompletedSelected(int levelId);
std::string LevelCoverLockedSelected(int levelId);
std::string LevelEntranceLayer(int levelId, int layerNumber);
std::string SelectedLevelCoverOutline(int levelId);
std::string SelectedLevelCoverGlow(int levelId);
std::string SelectedLevelCoverBg(int levelId);
/// The house on an empty entrance slot, from 1 to 6.
std::string CommingSoonHouse(int slotNumber);
/// Not an asset: the file in the data folder that holds the rendered cover of a room.
std::string LevelCoverInSaveFile(int levelId);

// Decorate mode

std::string DecorateTabSelected(int categoryId);
std::string DecorateTabUnselected(int categoryId);

}  // namespace AssetName
