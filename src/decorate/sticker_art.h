#pragma once

#include "decorate/decorate_save_data.h"
#include "engine/assets/loader.h"
#include "engine/canvas/image.h"

namespace DecorateMode {

/// Shows a sticker's still picture without its white edge, at its size in the room. Tells whether there is one.
bool ShowPlainSticker(Image& image, Loader& loader, const std::string& stickerId);
/// Puts a sticker's node where the work has it.
void PlaceSticker(Node& node, const DecorateStickerInstance& inst);

}  // namespace DecorateMode
