/*
 * Rebuilds the cover of a finished level as children of one node. `BuildCompletedCover` walks the
 * sections and their stickers in order and creates the children in the same order, which settles
 * what lies in front. Still stickers in a row share one picture, while an animated sticker gets a
 * skeleton of its own, scaled and placed by the level's cover ratio.
 */
#include "menus/selection/completed_cover.h"

#include "config/vectors.h"
#include "engine/core/log.h"
#include "engine/skeleton/skeleton_graphic.h"
#include "foundation/asset_name.h"
#include "foundation/global_configuration.h"
#include "ui/art.h"
#include "ui/touch/hit_filters.h"

namespace {

void AddLayer(int levelId, int number, Node& root, Loader& loader) {
  Node& layer = root.CreateChild(fmt::format("Layer{}", number));
  ShowAtRecordedSize(layer.AddComponent<Image>(), loader, "levelentrancelayer",
                     AssetName::LevelEntranceLayer(levelId, number));
  layer.AddComponent<ButtonAlphaRaycastFilter>();
}

void AddAnimatedSticker(const cfg::mode1::Sticker& sticker, float coverRatio, Node& root, Loader& loader) {
  const std::string asset = AssetName::StickerInSceneAnimAsset(sticker.StickerId);
  const auto data = loader.Load<SkeletonData>("anim", asset);
  // A missing skeleton costs only this sticker: the error is logged and the rest of the cover is
  // still built.
  if (!data) {
    return Log::Error("[LevelEntrancePrefab] No skeleton. StickerId={}, bundle=anim, asset={}", sticker.StickerId,
                      asset);
  }

  Node& part = root.CreateChild(sticker.StickerId);
  part.SetLocalScale({coverRatio, coverRatio, 1});
  // The position shrinks with the sticker: at a ratio of 0.5, an engine position of (200, 100)
  // becomes (100, 50).
  part.SetLocalPosition(Extensions::ToEngineVector2(sticker.TargetPos) * coverRatio);
  auto& skeleton = part.AddComponent<SkeletonGraphic>();
  skeleton.SetData(data);
  skeleton.raycastTarget = false;
  try {
    skeleton.Play("loop", true);
  } catch (const std::exception&) {
    Log::Error("[LevelEntrancePrefab] Failed to set animation. StickerId={}", sticker.StickerId);
  }
}

void AddForeground(const cfg::mode1::Level& level, Node& root, Loader& loader) {
  Node& top = root.CreateChild("CoverTop");
  auto& image = top.AddComponent<Image>();
  ShowAtRecordedSize(image, loader, "roombg", AssetName::RoomBgCover(level.LevelId));
  // Multiplies the size that the call above has just set, so it has to come after it.
  top.SetSize(top.Size() * level.CoverBgRatio);
  image.raycastTarget = false;
}

}  // namespace

float CoverRatioOf(const cfg::mode1::Level& level) {
  return level.CoverBgRatio * GlobalConfiguration::StickerSizeRatio;
}

void BuildCompletedCover(const cfg::mode1::Level& level, Node& root, Loader& loader) {
  int layerCount = 0;
  // Lives outside both loops, so a run goes on from one section into the next. The stickers still,
  // still, animated, still give Layer1, the skeleton and then Layer2.
  bool inStillRun = false;
  for (const cfg::mode1::Section* section : level.SectionIds_Ref) {
    for (const cfg::mode1::Sticker* sticker : section->StickerIds_Ref) {
      if (sticker->HasAnimation) {
        AddAnimatedSticker(*sticker, CoverRatioOf(level), root, loader);
      } else if (!inStillRun) {
        AddLayer(level.LevelId, ++layerCount, root, loader);
      }
      inStillRun = !sticker->HasAnimation;
    }
  }
  if (level.HasForegroundCover) AddForeground(level, root, loader);
}
