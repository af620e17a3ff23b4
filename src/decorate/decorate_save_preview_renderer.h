#pragma once

#include <optional>

#include "decorate/decorate_save_data.h"
#include "engine/assets/loader.h"
#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

/// Draws a work from its data, away from the screen.
namespace QuilloryUI::DecorateSavePreviewRenderer {

/// The room and what lies within it, on a clear ground: at most one pixel to the unit, and within `targetSize`.
/// Null when the room has no background.
Sprite Render(const DecorateMode::DecorateSaveData& data, Loader& loader, std::optional<Vec2Int> targetSize = {});

/// Adds the backgrounds of a room below `parent`, and returns what they cover in its space.
std::optional<Rect> SpawnPreviewRoomBgs(Node& parent, Loader& loader, int roomType, int roomKey);

}  // namespace QuilloryUI::DecorateSavePreviewRenderer
