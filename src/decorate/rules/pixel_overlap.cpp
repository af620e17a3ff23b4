#include "decorate/rules/pixel_overlap.h"

#include <algorithm>

#include "engine/core/log.h"

namespace DecorateMode {
namespace {

/// In pixels, on both axes.
constexpr int OverlapSampleStep = 5;
/// A pixel counts when its alpha is above this.
constexpr int OverlapAlphaCutoffByte = 25;
/// The samples that must count in both pictures.
constexpr int OverlapPixelThreshold = 5;

/// The box around a picture's corners, in the space that the transform leads to.
Rect BoxOf(const Texture& texture, const Affine& fromPixels) {
  const Vec2 size = texture.Size();
  const Vec2 across = fromPixels.xAxis * size.x;
  const Vec2 up = fromPixels.yAxis * size.y;
  return {Vec2(fromPixels.origin) + glm::min(across, 0.f) + glm::min(up, 0.f), glm::abs(across) + glm::abs(up)};
}

bool IsOpaque(const Texture& texture, Vec2Int pixel) {
  return texture.AlphaAt(pixel) > (OverlapAlphaCutoffByte + 0.5f) / 255;
}

/// The first and the last pixel of `a` that `b` may cover. The first lies beyond the last when there are none.
std::pair<Vec2Int, Vec2Int> ComputePixelScanRange(const OverlapProbe& a, const OverlapProbe& b) {
  const Rect covered = BoxOf(*b.texture, a.pixelToWorld.Inverse() * b.pixelToWorld);
  const Vec2 size = a.texture->Size();
  // In this order of arguments, a position that a damaged save has made meaningless gives the limit.
  const auto within = [](Vec2 least, Vec2 value, Vec2 most) {
    return Vec2Int(std::min(most.x, std::max(least.x, value.x)), std::min(most.y, std::max(least.y, value.y)));
  };
  return {within(Vec2(0), glm::floor(covered.min), size), within(Vec2(-1), glm::ceil(covered.Max()), size - 1.f)};
}

}  // namespace

bool WorldRectsOverlap(const OverlapProbe& a, const OverlapProbe& b) {
  return BoxOf(*a.texture, a.pixelToWorld).Overlaps(BoxOf(*b.texture, b.pixelToWorld));
}

bool PixelOverlap(const OverlapProbe& a, const OverlapProbe& b) {
  if (!a.texture || !b.texture) return false;
  if (!a.texture->IsReadable() || !b.texture->IsReadable()) {
    Log::Warning("[DecorateMainPanel] 贴纸纹理 isReadable=false，遮挡判定失败：a={}, b={}", a.texture->Name(),
                 b.texture->Name());
    return false;
  }
  if (!WorldRectsOverlap(a, b)) return false;

  const auto [first, last] = ComputePixelScanRange(a, b);
  const Affine aToB = b.pixelToWorld.Inverse() * a.pixelToWorld;
  const Rect withinB{Vec2(-0.5f), b.texture->Size()};
  int hits = 0;
  for (int y = first.y; y <= last.y; y += OverlapSampleStep) {
    for (int x = first.x; x <= last.x; x += OverlapSampleStep) {
      if (!IsOpaque(*a.texture, {x, y})) continue;
      const Vec2 inB = aToB.Point(Vec2(x, y));
      if (!withinB.Contains(inB) || !IsOpaque(*b.texture, {RoundToInt(inB.x), RoundToInt(inB.y)})) continue;
      if (++hits == OverlapPixelThreshold) return true;
    }
  }
  return false;
}

}  // namespace DecorateMode
