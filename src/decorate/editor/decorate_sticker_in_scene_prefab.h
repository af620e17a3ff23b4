#pragma once

#include "config/collage_records.h"
#include "decorate/decorate_save_data.h"
#include "decorate/rules/pixel_overlap.h"
#include "engine/assets/loader.h"
#include "engine/canvas/image.h"
#include "engine/skeleton/skeleton_graphic.h"

namespace QuilloryUI {

/// One placed sticker in the editor. It can be hit only where it is drawn.
class DecorateStickerInScenePrefab : public Component {
 public:
  void Init(const cfg::mode1::Sticker& stickerConf, Loader& loader);
  void ApplyTransformFromInstance(const DecorateMode::DecorateStickerInstance& inst);
  void SetAnimationPlaying(bool playing);

  const cfg::mode1::Sticker& StickerConf() const { return *stickerConf_; }
  /// For an animated sticker too, this is its still picture.
  DecorateMode::OverlapProbe Probe() const;

 private:
  void BuildPixelProbeForAnimated(Loader& loader);

  const cfg::mode1::Sticker* stickerConf_ = nullptr;
  SkeletonGraphic* skeletonGraphic = nullptr;
  Image* probeImage = nullptr;
};

}  // namespace QuilloryUI
