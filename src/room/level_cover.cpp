/*
 * Paints a room's cover in a shared pair of render targets: the background, the items in their
 * order, an optional change by the caller, and last a scaled-down copy. Both results are read back
 * into textures of their own, so the next cover can draw over the same targets. Items come from
 * the caller or from the saved record of a finished room, and the mask functions turn a picture
 * grey before tinting it.
 */
#include "room/level_cover.h"

#include "engine/assets/loader.h"
#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/node.h"
#include "foundation/asset_name.h"
#include "foundation/custom_shaders.h"
#include "foundation/global_configuration.h"
#include "foundation/player_level_data.h"
#include "foundation/quillory.h"
#include "room/room_item.h"

namespace CustomPasteUtility {
namespace {

struct CoverTargets {
  RenderTexture bigger{{GlobalConfiguration::RoomSizeX, GlobalConfiguration::RoomSizeY}};
  RenderTexture smaller{{546, 772}};
};

void DrawItems(std::span<const CoverItem> items, RenderTexture& target) {
  const Graphics::TargetScope scope(target);
  Material material(CustomShaders::Get(CustomShaders::AlphaBlendBlit));
  for (const CoverItem& item : items) {
    if (!item.texture) continue;
    material.SetTexture("_BlendTex", item.texture);
    // Any orientation other than Normal is drawn mirrored.
    material.SetFloat("_FlipX", item.orientation != RoomItemOrientation::Normal);
    Graphics::DrawTexture(item.drawRect, *item.texture, &material);
  }
}

}  // namespace

LevelCoverTex GenerateLevelCoverTex(std::span<const CoverItem> orderedRoomItemList, const Texture* roomBg,
                                    const std::function<void(RenderTexture&)>& onBigRTBiltCompleted) {
  if (!roomBg) {
    Log::Error("未能加载 levelBg");
    return {};
  }
  auto& [bigger, smaller] = RunState<CoverTargets>();
  // The targets still hold the previous cover, so the background has to go in before the items.
  Graphics::Blit(*roomBg, bigger);
  DrawItems(orderedRoomItemList, bigger);
  // This comes before the scaled-down copy, so that whatever the action changes, such as the mask,
  // shows in both sizes.
  if (onBigRTBiltCompleted) onBigRTBiltCompleted(bigger);
  Graphics::Blit(bigger, smaller);
  return {std::make_shared<Texture>(bigger.ReadPixels()), std::make_shared<Texture>(smaller.ReadPixels())};
}

std::shared_ptr<Texture> DrawRoomCover(int levelId, std::span<const CoverItem> items, bool isUnfinished,
                                       Loader& loader) {
  const auto background = loader.Load<Texture>("roombg", AssetName::RoomBg(levelId));
  return GenerateLevelCoverTex(items, background.get(),
                               [isUnfinished](RenderTexture& picture) {
                                 if (isUnfinished) DrawLevelCoverMask(picture, kUnfinishedTint);
                               })
      .full;
}

std::vector<CoverItem> FinishedRoomCoverItems(const PlayerCompletedLevelProgressMode2Data& finished, Loader& loader) {
  std::vector<CoverItem> items;
  for (const CompletedRoomItemInfo& info : finished.completedRoomItemInfos) {
    // An item whose id has left the sticker table is skipped before its picture is loaded.
    if (!Quillory::TbStickerMode2().GetOrDefault(info.stickerId)) continue;
    auto [texture, size] = LoadRoomItemPicture(info.stickerResId, loader);
    items.push_back(
        {std::move(texture),
         GetDrawRect(Vec2(info.position), size, GlobalConfiguration::RoomSizeX, GlobalConfiguration::RoomSizeY),
         info.orientation});
  }
  return items;
}

Rect GetDrawRect(const Node& rt, int rtWidth, int rtHeight) {
  return GetDrawRect(rt.AnchoredPosition(), rt.Size(), rtWidth, rtHeight);
}

Rect GetDrawRect(Vec2 anchoredPosition, Vec2 size, int rtWidth, int rtHeight) {
  // The room measures from its middle with y upwards, the cover from its top left with y
  // downwards, hence the flipped sign. On a 1000 by 800 cover, a 100 by 50 picture at (200, 100)
  // has its middle at (700, 300) and its top left corner at (650, 275).
  return {Vec2(rtWidth, rtHeight) / 2.f + anchoredPosition * Vec2(1, -1) - size / 2.f, size};
}

void DrawLevelCoverMask(RenderTexture& sourceRT, std::string_view colorHex) {
  constexpr float kCastStrength = 0.4f;

  // The grey picture needs a target of its own, as a target cannot be read while it is drawn to;
  // the second blit then brings it back, tinted, into the source.
  RenderTexture grey(sourceRT.Size());
  const Material toGrey(CustomShaders::Get(CustomShaders::GrayscaleToSelf));
  Graphics::Blit(sourceRT, grey, &toGrey);
  Material addColor(CustomShaders::Get(CustomShaders::AddColor));
  // Only red, green and blue come from the colour text; the fourth component is the strength of
  // the cast.
  addColor.SetColor("_Color", {Vec3(ParseColor(colorHex).value_or(kClear)), kCastStrength});
  Graphics::Blit(grey, sourceRT, &addColor);
}

void DrawLevelCoverMask(Texture& tex, std::string_view colorHex) {
  // A plain texture cannot be drawn into, so the work happens on a render target of the same size,
  // and the pixels are written back at the end.
  RenderTexture copy(tex.Size());
  Graphics::Blit(tex, copy);
  DrawLevelCoverMask(copy, colorHex);
  tex.SetPixels(copy.ReadPixels());
}

}  // namespace CustomPasteUtility
