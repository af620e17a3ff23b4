#pragma once

#include "engine/graphics/draw_list.h"
#include "engine/graphics/pixels.h"
#include "engine/graphics/program.h"

/// Turns draw lists into calls to the device. All colour on the device has premultiplied alpha.
class Renderer {
 public:
  enum class Mode { Blend, Replace };

  /// Needs a current context, and goes with it.
  Renderer();

  /// Chooses what `Clear` and `Draw` work on.
  void TargetTexture(const Texture& texture);
  void TargetWindow(Vec2Int size);

  void Clear(Color color);
  /// Stretches the list's view over the target.
  void Draw(const DrawList& list, Mode mode = Mode::Blend);
  /// With straight alpha. It leaves the texture as the target.
  Pixels Read(const Texture& texture);

 private:
  const Program& ProgramFor(const DrawList::Batch& batch) const;
  void Scissor(const Rect& clip, const Rect& view);

  // A software rasteriser pays for every instruction of every pixel, so each case has the least that it needs.
  Program plain_;
  Program textured_;
  Program tinted_;
  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned framebuffer_ = 0;
  unsigned whiteTexture_ = 0;
  Vec2Int targetSize_{0};
};
