/*
 * Gives a placed sticker its picture, a playing skeleton or a still image, and a probe for testing
 * overlap pixel by pixel. `Init` must come first, since the other methods use what it sets up. An
 * animated sticker carries a hidden still image for the probe, so overlap does not depend on the
 * frame being shown.
 */
#include "decorate/editor/decorate_sticker_in_scene_prefab.h"

#include "decorate/sticker_art.h"
#include "engine/core/log.h"
#include "foundation/asset_name.h"
#include "ui/touch/hit_filters.h"

using namespace DecorateMode;

namespace QuilloryUI {

void DecorateStickerInScenePrefab::Init(const cfg::mode1::Sticker& stickerConf, Loader& loader) {
  // Kept by address, so the record must outlive this view.
  stickerConf_ = &stickerConf;
  const std::string& id = stickerConf.StickerId;
  if (stickerConf.HasAnimation) {
    // Without a skeleton the code falls through to the still image, and `SetAnimationPlaying` then
    // does nothing.
    if (auto data = loader.Load<SkeletonData>("anim", AssetName::StickerInSceneAnimAsset(id))) {
      skeletonGraphic = &GetNode().AddComponent<SkeletonGraphic>();
      GetNode().AddComponent<SkeletonMeshRaycaster>();
      skeletonGraphic->SetData(std::move(data));
      skeletonGraphic->FitToBounds();
      return BuildPixelProbeForAnimated(loader);
    }
    Log::Error("[DecorateStickerInScenePrefab] no skeleton for sticker {}; it keeps still", id);
  }
  probeImage = &GetNode().AddComponent<Image>();
  GetNode().AddComponent<ButtonAlphaRaycastFilter>();
  ShowPlainSticker(*probeImage, loader, id);
}

void DecorateStickerInScenePrefab::BuildPixelProbeForAnimated(Loader& loader) {
  Node& probe = GetNode().CreateChild("OverlapProbe");
  probe.SetLocalPosition(Vec2(0));
  probeImage = &probe.AddComponent<Image>();
  // Disabled so that it is not drawn over the skeleton; `Probe` reads its sprite all the same.
  probeImage->SetEnabled(false);
  if (ShowPlainSticker(*probeImage, loader, stickerConf_->StickerId)) return;

  Log::Warning("[DecorateStickerInScenePrefab] withoutoutline 探针缺失，遮挡判定将退化为只用 AABB。StickerId={}",
               stickerConf_->StickerId);
  // A white picture stretched over the node stands for a sticker that is solid throughout its
  // rectangle.
  probeImage->SetSprite(loader.Load<Texture>("kit", "white"));
  probe.Stretch();
}

void DecorateStickerInScenePrefab::ApplyTransformFromInstance(const DecorateStickerInstance& inst) {
  PlaceSticker(GetNode(), inst);
}

void DecorateStickerInScenePrefab::SetAnimationPlaying(bool playing) {
  const std::string_view animation = playing ? "loop" : "idle";
  // `Refresh` calls this on every change, so replaying the same animation would restart it at each
  // step of a drag.
  if (skeletonGraphic && skeletonGraphic->CurrentAnimation() != animation) skeletonGraphic->Play(animation, true);
}

OverlapProbe DecorateStickerInScenePrefab::Probe() const {
  const Sprite& sprite = probeImage->GetSprite();
  if (!sprite) return {};
  const Node& node = probeImage->GetNode();
  // Maps pixels to the node's units: 400 by 200 pixels on a node of 200 by 100 give 0.5 each way.
  // Pixel (0, 0) then lands on the rectangle's minimum corner.
  const Vec2 unitsPerPixel = node.Size() / Vec2(sprite->Size());
  return {sprite.get(), node.LocalToWorld() * Affine::From({node.LocalRect().min, 0}, 0, {unitsPerPixel, 1})};
}

}  // namespace QuilloryUI
