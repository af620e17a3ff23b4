#pragma once

#include <memory>

#include "engine/core/geometry.h"

/// A picture that can be drawn. Pixel (0, 0) and texture coordinate (0, 0) are at its bottom left.
class Texture {
 public:
  virtual ~Texture();

  Vec2Int Size() const;
  /// Whether `AlphaAt` can answer: true for all but render textures.
  bool IsReadable() const;
  /// From 0 to 1. The pixel is clamped to the picture.
  float AlphaAt(Vec2Int pixel) const;
};

/// What an image shows: always a whole texture, with one pixel to the canvas unit as its native size.
using Sprite = std::shared_ptr<Texture>;
