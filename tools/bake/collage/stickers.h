#pragma once

#include "collage/level.h"
#include "config/collage_records.h"
#include "job.h"

namespace bake {

/// A sticker whose pictures have been made.
struct BakedSticker {
  cfg::mode1::Sticker row;
  Picture scene;
  /// In canvas units.
  Vec2 traySize{0};
};

BakedSticker BakeSticker(const Level& level, const Level::Sticker& sticker, Output& output);

/// Fills in `PostIdList` for the stickers of one section. Earlier sections are always complete, so they need no links.
void LinkLayers(const Level& level, const Level::Section& section, std::vector<BakedSticker>& stickers);
/// Fills in `PosInSheet` for the stickers of one section.
void LayOutSheet(std::vector<BakedSticker>& stickers);

}  // namespace bake
