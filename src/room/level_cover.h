#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "foundation/enums.h"

class Loader;
class Node;
struct PlayerCompletedLevelProgressMode2Data;
class RenderTexture;
class Texture;

// Draws the picture by which the level selection shows a room as the player left it.
namespace CustomPasteUtility {

struct CoverItem {
  /// An item without one is left out.
  std::shared_ptr<Texture> texture;
  /// In pixels of the cover, from its top left.
  Rect drawRect;
  RoomItemOrientation orientation = RoomItemOrientation::Normal;
};

struct LevelCoverTex {
  std::shared_ptr<Texture> full;
  std::shared_ptr<Texture> reduced;
};

/// The cast of a room that was left unfinished.
inline constexpr std::string_view kUnfinishedTint = "#ffd1ec";

/// Later items cover earlier ones. The action gets the finished full-size picture, and may change it. Without a
/// background there is an error in the log and no picture.
LevelCoverTex GenerateLevelCoverTex(std::span<const CoverItem> orderedRoomItemList, const Texture* roomBg,
                                    const std::function<void(RenderTexture&)>& onBigRTBiltCompleted = {});

/// The full-size cover of a room: its background from the loader, the items, and the cast of an unfinished room when
/// asked. Null without a background.
std::shared_ptr<Texture> DrawRoomCover(int levelId, std::span<const CoverItem> items, bool isUnfinished,
                                       Loader& loader);
/// A finished room as it was kept, and as the clock shows it, which leaves out what the content no longer has. It is
/// saved apart from the placements, so it can be drawn without the room.
std::vector<CoverItem> FinishedRoomCoverItems(const PlayerCompletedLevelProgressMode2Data& finished, Loader& loader);

/// Where a node that is anchored at the middle of the room lies on a cover, at one pixel to the unit.
Rect GetDrawRect(const Node& rt, int rtWidth, int rtHeight);
/// The same for a picture of that size whose middle is at that point, measured from the middle of the room.
Rect GetDrawRect(Vec2 anchoredPosition, Vec2 size, int rtWidth, int rtHeight);

/// Turns the picture grey and gives it a cast of the colour, as in "#ffd1ec".
void DrawLevelCoverMask(RenderTexture& sourceRT, std::string_view colorHex);
void DrawLevelCoverMask(Texture& tex, std::string_view colorHex);

}  // namespace CustomPasteUtility
