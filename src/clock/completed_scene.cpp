/*
 * Turns the nodes of a finished scene into looping skeletons or still pictures. Both kinds of
 * piece first try the skeleton if their configuration announces one, fall back to the picture
 * otherwise, and then take their place. The art comes through the caller's loader.
 */
#include "clock/completed_scene.h"

#include "engine/platform/application.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "foundation/asset_name.h"
#include "ui/art.h"

namespace {

/// Tells whether there is such a skeleton.
bool InitializeAsAnimatedSticker(Node& node, const std::string& id, Loader& loader) {
  auto data = loader.Load<SkeletonData>("anim", AssetName::StickerInSceneAnimAsset(id));
  // Leaves before adding a component, so the node is still bare for the picture that takes over.
  if (!data) return false;
  auto& skeleton = node.AddComponent<SkeletonGraphic>();
  skeleton.raycastTarget = false;
  skeleton.SetData(std::move(data));
  skeleton.Play("loop", true);
  return true;
}

void InitialzeAsImageSticker(Node& node, std::string_view bundle, const std::string& asset, Loader& loader) {
  auto& image = node.AddComponent<Image>();
  image.raycastTarget = false;
  ShowArt(image, loader, bundle, asset);
  image.SetEnabled(image.GetSprite() != nullptr);  // a save may name art that is gone
}

}  // namespace

void CompletedStickerInScene::Init(const cfg::mode1::Sticker& stickerConf, Vec3 localPos, Loader& loader) {
  const std::string& id = stickerConf.StickerId;
  // The skeleton is loaded only if the configuration announces it. If that load finds nothing, the
  // piece still appears as a picture.
  if (!stickerConf.HasAnimation || !InitializeAsAnimatedSticker(GetNode(), id, loader)) {
    InitialzeAsImageSticker(GetNode(), "stickerinscene", AssetName::StickerInSceneAsset(id), loader);
  }
  GetNode().SetLocalPosition(localPos);
}

void CompletedMode2StickerInScene::Init(const cfg::mode2::StickerConfig& stickerConfig, const std::string& resId,
                                        Vec3 localPos, RoomItemOrientation orientation, Loader& loader) {
  // A piece without asset data counts as not animated.
  const bool isAnimated = stickerConfig.AssetData && stickerConfig.AssetData->HasAnimation;
  if (!isAnimated || !InitializeAsAnimatedSticker(GetNode(), resId, loader)) {
    InitialzeAsImageSticker(GetNode(), "stickercreate", AssetName::StickerInCreateAsset(resId), loader);
  }
  // A scale of -1 on x mirrors the piece, which looks the same as a half turn around the vertical
  // axis.
  GetNode().SetLocalScale({orientation == RoomItemOrientation::FlipAroundY ? -1 : 1, 1, 1});
  GetNode().SetLocalPosition(localPos);
}

void TimeModeRoom::Awake() {
  // Releases the pieces while the application is still announcing its end, ahead of the final
  // teardown.
  Application::Quitting().Register(this, [this] { GetNode().DestroyChildren(); });
}
