/*
 * Draws a work to a sprite offscreen: `Render` builds its backgrounds and then its stickers under
 * a root of their own, and reads the picture back from a render texture. The backgrounds alone set
 * the picture's bounds, so a sticker that reaches past them does not enlarge it. A background
 * without art is left out, and with none at all the result is null.
 */
#include "decorate/decorate_save_preview_renderer.h"

#include <algorithm>
#include <memory>

#include "decorate/decorate_room_config.h"
#include "decorate/sticker_art.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/scene/scene.h"
#include "foundation/asset_name.h"
#include "foundation/quillory.h"
#include "ui/art.h"
#include "ui/rect_geometry.h"

using namespace DecorateMode;

namespace QuilloryUI::DecorateSavePreviewRenderer {
namespace {

std::optional<Rect> SpawnPreviewRoomBg(Node& parent, Loader& loader, int levelId, Vec2 localPos) {
  Node& node = parent.CreateChild(fmt::format("PreviewRoomBg_{}", levelId));
  Image& image = node.AddComponent<Image>();
  image.raycastTarget = false;
  ShowArt(image, loader, "roombg", AssetName::RoomBg(levelId));
  if (!image.GetSprite()) {
    Log::Warning("[DecorateSavePreviewRenderer] RoomBg sprite 缺失 levelId={}", levelId);
    node.Destroy();
    return std::nullopt;
  }
  node.SetLocalPosition(localPos);
  // Turns the centre into the lower corner: a 100 by 60 node at (10, 0) gives (-40, -30).
  return Rect{localPos - node.Size() / 2.f, node.Size()};
}

void SpawnPreviewStickers(Node& parent, Loader& loader, const DecorateSaveData& data) {
  for (const DecorateStickerInstance& inst : data.stickers) {
    // A sticker that the tables lack is passed over, and the rest are still drawn.
    if (!Quillory::TbSticker().GetOrDefault(inst.stickerId)) continue;
    Node& node = parent.CreateChild("PreviewSticker_" + inst.stickerId);
    node.SetActive(ShowPlainSticker(node.AddComponent<Image>(), loader, inst.stickerId));
    PlaceSticker(node, inst);
  }
}

Sprite RenderToSprite(const Node& canvas, const Rect& bounds, std::optional<Vec2Int> targetSize) {
  const auto toPixels = [](Vec2 size) { return glm::max(Vec2Int(RoundToInt(size.x), RoundToInt(size.y)), 2); };
  Vec2Int size = toPixels(bounds.size);
  if (targetSize && targetSize->x > 0 && targetSize->y > 0) {
    const Vec2 fit = Vec2(*targetSize) / Vec2(size);
    // Keeps the proportions and never enlarges: 2000 by 1000 into 500 by 500 has fits of 0.25 and
    // 0.5, so it becomes 500 by 250.
    size = toPixels(Vec2(size) * std::min({fit.x, fit.y, 1.f}));
  }
  RenderTexture target(size);
  Graphics::RenderTree(canvas, bounds, target);
  return std::make_shared<Texture>(target.ReadPixels());
}

}  // namespace

std::optional<Rect> SpawnPreviewRoomBgs(Node& parent, Loader& loader, int roomType, int roomKey) {
  std::optional<Rect> bounds;
  for (const auto& [levelId, position] : DecorateRoomConfig::BackgroundsOf(roomType, roomKey)) {
    // The first rectangle is joined with itself, so the bounds do not take in an empty one at the
    // origin.
    if (const auto rect = SpawnPreviewRoomBg(parent, loader, levelId, position))
      bounds = Extensions::RectUnion(bounds.value_or(*rect), *rect);
  }
  return bounds;
}

Sprite Render(const DecorateSaveData& data, Loader& loader, std::optional<Vec2Int> targetSize) {
  // The deleter destroys the offscreen root on every way out, the early return included.
  const std::unique_ptr<Node, decltype([](Node* node) { node->Destroy(); })> canvas(
      &Scene::CreateOffscreenRoot("__DecoratePreviewCanvas"));
  const auto bounds = SpawnPreviewRoomBgs(*canvas, loader, data.roomType, data.roomKey);
  if (!bounds) return nullptr;
  SpawnPreviewStickers(*canvas, loader, data);
  return RenderToSprite(*canvas, *bounds, targetSize);
}

}  // namespace QuilloryUI::DecorateSavePreviewRenderer
