#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/geometry.h"
#include "foundation/enums.h"

class Node;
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

/// Later items cover earlier ones. The action gets the finished full-size picture, and may change it. Without a
/// background there is an error in the log and no picture.
LevelCoverTex GenerateLevelCoverTex(std::span<const CoverItem> orderedRoomItemList, const Texture* roomBg,
                                    const std::function<void(RenderTexture&)>& onBigRTBiltCompleted = {});

/// Where a node that is anchored at the middle of the room lies on a cover, at one pixel to the unit.
Rect GetDrawRect(const Node& rt, int rtWidth, int rtHeight);
/// The same for a picture of that size whose middle is at that point, measured from the middle of the room.
Rect GetDrawRect(Vec2 anchoredPosition, Vec2 size, int rtWidth, int rtHeight);

/// Turns the picture grey and gives it a cast of the colour, as in "#ffd1ec".
void DrawLevelCoverMask(RenderTexture& sourceRT, std::string_view colorHex);
void DrawLevelCoverMask(Texture& tex, std::string_view colorHex);

}  // namespace CustomPasteUtility
