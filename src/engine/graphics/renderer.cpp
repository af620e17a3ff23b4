/*
 * Draws batches of triangles through one shared vertex array, with a built-in program or the one
 * of a material's shader. A target is chosen first, and its size is what clipping and reading rely
 * on. Draw then uploads the whole list and walks its batches, changing program and scissor when
 * they differ from the batch before. Blending and clearing work with premultiplied colour, and
 * Read converts back to straight alpha.
 */
#include "engine/graphics/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace {

using PackedVertex = DrawList::PackedVertex;

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

void Unpremultiply(Pixels& pixels) {
  for (Color32& pixel : pixels.Data()) {
    // Alpha 0 would divide by zero, and alpha 255 leaves the channels as they are.
    if (pixel.a == 0 || pixel.a == 255) continue;
    const auto scaled = [&](unsigned channel) {
      // Adding half the alpha rounds to the nearest value: 64 at alpha 128 gives 16384 / 128 =
      // 128. The cap holds a channel that exceeds its alpha to 255.
      return static_cast<std::uint8_t>(std::min((channel * 255 + pixel.a / 2) / pixel.a, 255u));
    };
    pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
  }
}

}  // namespace

Renderer::Renderer()
    : plain_("plain", "void main() { fragColor = tint; }"),
      textured_("textured", "void main() { fragColor = texture(_MainTex, uv); }"),
      tinted_("tinted", "void main() { fragColor = texture(_MainTex, uv) * tint; }") {
  glGenFramebuffers(1, &framebuffer_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The vertex array records this index binding, so Draw need not bind the index buffer again
  // before uploading to it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, position)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, uv)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(PackedVertex), Offset(offsetof(PackedVertex, color)));
  for (const GLuint attribute : {0, 1, 2}) glEnableVertexAttribArray(attribute);

  constexpr Color32 kWhitePixel{255, 255, 255, 255};
  glGenTextures(1, &whiteTexture_);
  glBindTexture(GL_TEXTURE_2D, whiteTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &kWhitePixel);

  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_DITHER);
}

void Renderer::TargetTexture(const Texture& texture) {
  // Bind creates and fills the device texture where needed, so it has to come before the name is
  // attached.
  const GLuint name = texture.Bind();
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  targetSize_ = texture.Size();
  glViewport(0, 0, targetSize_.x, targetSize_.y);
}

void Renderer::TargetWindow(Vec2Int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetSize_ = size;
  glViewport(0, 0, size.x, size.y);
}

void Renderer::Clear(Color color) {
  // A scissor left enabled by Draw would confine glClear to the last clip.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::Draw(const DrawList& list, Mode mode) {
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, list.Vertices().size_bytes(), list.Vertices().data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size_bytes(), list.Indices().data(), GL_STREAM_DRAW);

  // Null for the first batch, which therefore sets program and scissor whatever an earlier call
  // left behind.
  const DrawList::Batch* last = nullptr;
  for (const DrawList::Batch& batch : list.Batches()) {
    const Program& program = ProgramFor(batch);
    if (!last || last->material != batch.material || &ProgramFor(*last) != &program)
      program.Use(list.View(), batch.material);
    if (!last || last->clip != batch.clip) Scissor(batch.clip, list.View());
    SetEnabled(GL_BLEND, mode == Mode::Blend && !batch.opaque);
    if (batch.texture) {
      batch.texture->Bind();
    } else {
      glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    }
    glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, Offset(batch.firstIndex * sizeof(std::uint32_t)));
    last = &batch;
  }
}

const Program& Renderer::ProgramFor(const DrawList::Batch& batch) const {
  if (batch.material && batch.material->GetShader()) return batch.material->GetShader()->Compiled();
  if (!batch.texture) return plain_;
  return batch.tinted ? tinted_ : textured_;
}

void Renderer::Scissor(const Rect& clip, const Rect& view) {
  SetEnabled(GL_SCISSOR_TEST, clip != view);
  // Both corners are rounded, rather than the size, so that clips sharing an edge meet without a
  // gap. With a view of 100 units on 200 pixels, 10.2 to 25 becomes 20 to 50.
  const auto toPixel = [&](Vec2 point) {
    return Vec2Int(glm::round((point - view.min) / view.size * Vec2(targetSize_)));
  };
  const Vec2Int min = toPixel(clip.min);
  const Vec2Int size = toPixel(clip.Max()) - min;
  glScissor(min.x, min.y, size.x, size.y);
}

Pixels Renderer::Read(const Texture& texture) {
  TargetTexture(texture);
  Pixels pixels(targetSize_);
  glReadPixels(0, 0, targetSize_.x, targetSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data().data());
  Unpremultiply(pixels);
  return pixels;
}
