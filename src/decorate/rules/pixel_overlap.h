#pragma once

#include "engine/core/geometry.h"
#include "engine/graphics/texture.h"

namespace DecorateMode {

/// A sticker's still picture as it lies in the world.
struct OverlapProbe {
  /// Without one, it overlaps nothing.
  const Texture* texture = nullptr;
  /// From the texture's pixels, counted from its bottom left corner.
  Affine pixelToWorld;
};

/// Whether the boxes around the two share any area.
bool WorldRectsOverlap(const OverlapProbe& a, const OverlapProbe& b);
/// Whether the two really lie on one another: `a` is sampled on a coarse grid, and a few samples must be opaque in
/// both.
bool PixelOverlap(const OverlapProbe& a, const OverlapProbe& b);

}  // namespace DecorateMode
