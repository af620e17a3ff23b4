/*
 * Gives a render texture transparent storage on its first upload, and clears the active target
 * when that texture is destroyed.
 */
#include "engine/graphics/render_texture.h"

#include <GLES3/gl3.h>

#include "engine/graphics/graphics.h"

RenderTexture::~RenderTexture() {
  if (Graphics::ActiveTarget() == this) Graphics::SetActiveTarget(nullptr);
}

void RenderTexture::Upload(bool isNew) const {
  if (!isNew) return;
  const Pixels clear(Size());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Size().x, Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.Data().data());
}
