/*
 * Shows a sticker's picture in an image and copies a saved sticker's position, flip, scale and
 * rotation onto a node.
 */
#include "decorate/sticker_art.h"

#include "foundation/asset_name.h"
#include "ui/art.h"

namespace DecorateMode {

bool ShowPlainSticker(Image& image, Loader& loader, const std::string& stickerId) {
  ShowArt(image, loader, "stickersolowithoutoutline", AssetName::StickerSoloWithoutOutlineAsset(stickerId));
  return image.GetSprite() != nullptr;
}

void PlaceSticker(Node& node, const DecorateStickerInstance& inst) {
  node.SetLocalPosition(Vec3(inst.posX, inst.posY, 0));
  // The flip is a negative x scale: a flipped sticker of scale 2 gets (-2, 2, 1).
  node.SetLocalScale({inst.flipX ? -inst.scale : inst.scale, inst.scale, 1});
  node.SetRotation(inst.rotation);
}

}  // namespace DecorateMode
