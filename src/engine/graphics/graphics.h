#pragma once

#include "engine/core/geometry.h"
#include "engine/graphics/pixels.h"

class Material;
class Node;
class RenderTexture;
class Texture;

/// Drawing that happens at once, into render textures. None of it needs a window or a display.
namespace Graphics {

/// What `Clear`, `DrawTexture` and `ReadPixels` work on. They throw when it is null.
RenderTexture* ActiveTarget();
void SetActiveTarget(RenderTexture* target);

/// Makes a target active until the end of the scope, and then the one that was active before.
class TargetScope {
 public:
  explicit TargetScope(RenderTexture& target) : previous_(ActiveTarget()) { SetActiveTarget(&target); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;
  ~TargetScope() { SetActiveTarget(previous_); }

 private:
  RenderTexture* previous_;
};

void Clear(Color color = kClear);
/// Blends the texture over the target. The rectangle is in the target's pixels from the top left, with y downward.
void DrawTexture(const Rect& rect, const Texture& texture, const Material* material = nullptr);
Pixels ReadPixels();

/// Replaces the destination with the source stretched over it, which is the material's `_MainTex`.
void Blit(const Texture& source, RenderTexture& destination, const Material* material = nullptr);
/// Clears the target and draws on it what an orthographic camera sees of the subtree in `view`, a part of the world.
void RenderTree(const Node& root, const Rect& view, RenderTexture& target, Color background = kClear);

/// The scene as the window would show it now, at the window's size.
Pixels CaptureScreen();
/// Draws the scene into the window's back buffer.
void DrawScreen();

}  // namespace Graphics
