#pragma once

#include "engine/graphics/texture.h"

/// A texture that `Graphics` can draw into. It starts transparent, is filtered bilinearly and has no mipmaps.
class RenderTexture : public Texture {
 public:
  explicit RenderTexture(Vec2Int size) : Texture(size) {}
  /// If it was the active target, there is none afterwards.
  ~RenderTexture() override;

 protected:
  void Upload(bool isNew) const override;
};
