/*
 * Draws node trees and single textures into render textures or the window. Each path fills a
 * `DrawList`, points the device's renderer at its target, and then draws. Trees share one list in
 * the run state, while `DrawRect` uses a list of its own. `Clear`, `DrawTexture` and `ReadPixels`
 * need an active target, and the other drawing functions leave that setting alone.
 */
#include "engine/graphics/graphics.h"

#include <stdexcept>

#include "engine/core/run_state.h"
#include "engine/graphics/device.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/screen.h"

namespace Graphics {
namespace {

constexpr Color kScreenBackground{0, 0, 0, 1};

struct State {
  RenderTexture* activeTarget = nullptr;
  /// Kept for its memory.
  DrawList list;
};

RenderTexture& RequireTarget() {
  if (!ActiveTarget()) throw std::logic_error("no render texture is active");
  return *ActiveTarget();
}

// Binds the target on every call, because the renderer is shared and may still point at another
// one.
Renderer& RendererOn(const RenderTexture& target) {
  Renderer& renderer = Device::Get().GetRenderer();
  renderer.TargetTexture(target);
  return renderer;
}

// The result is the shared list, so it holds only until the next call.
const DrawList& ListOf(const Node& root, const Rect& view, Vec2Int pixels) {
  DrawList& list = RunState<State>().list;
  list.Begin(view, pixels);
  list.AddTree(root);
  return list;
}

/// `rect` is in the target's pixels, from the bottom left.
void DrawRect(RenderTexture& target, const Rect& rect, const Paint& paint, Renderer::Mode mode) {
  Mesh mesh;
  mesh.AddRect(rect, {{0, 0}, {1, 1}});
  DrawList list;
  // The view equals the target's size, so one unit is one pixel.
  list.Begin({{0, 0}, target.Size()}, target.Size());
  list.Add(mesh, {}, paint, {.clip = list.View()});
  RendererOn(target).Draw(list, mode);
}

// The view is centred on the world's origin. A screen of 400 by 800 starts at (-200, -400).
Rect ScreenView() { return {Screen::Size() * -0.5f, Screen::Size()}; }

}  // namespace

RenderTexture* ActiveTarget() { return RunState<State>().activeTarget; }
void SetActiveTarget(RenderTexture* target) { RunState<State>().activeTarget = target; }

void Clear(Color color) { RendererOn(RequireTarget()).Clear(color); }

void DrawTexture(const Rect& rect, const Texture& texture, const Material* material) {
  RenderTexture& target = RequireTarget();
  // Turns y from downward to upward. On a target 100 high, a rectangle at y = 10 with height 20
  // starts at 100 - 30 = 70.
  const Rect upright{{rect.min.x, target.Size().y - rect.Max().y}, rect.size};
  DrawRect(target, upright, {&texture, material}, Renderer::Mode::Blend);
}

Pixels ReadPixels() { return RequireTarget().ReadPixels(); }

void Blit(const Texture& source, RenderTexture& destination, const Material* material) {
  if (&source == &destination) throw std::invalid_argument("a texture cannot be blitted onto itself");
  RendererOn(destination).Clear(kClear);  // the source's transparent margins are not drawn
  DrawRect(destination, {{0, 0}, destination.Size()}, {&source, material}, Renderer::Mode::Replace);
}

void RenderTree(const Node& root, const Rect& view, RenderTexture& target, Color background) {
  // The list is filled before the target is bound, so nothing a component does while adding its
  // meshes comes between binding and drawing.
  const DrawList& list = ListOf(root, view, target.Size());
  Renderer& renderer = RendererOn(target);
  renderer.Clear(background);
  renderer.Draw(list);
}

Pixels CaptureScreen() {
  RenderTexture target(Screen::WindowSize());
  RenderTree(Scene::Root(), ScreenView(), target, kScreenBackground);
  return target.ReadPixels();
}

void DrawScreen() {
  // Uses the same root, view and size as `CaptureScreen`, which keeps the two pictures alike.
  const DrawList& list = ListOf(Scene::Root(), ScreenView(), Screen::WindowSize());
  Renderer& renderer = Device::Get().GetRenderer();
  renderer.TargetWindow(Screen::WindowSize());
  renderer.Clear(kScreenBackground);
  renderer.Draw(list);
}

}  // namespace Graphics
