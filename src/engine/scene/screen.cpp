/*
 * Keeps the window's size and derives the canvas from it. SetWindowSize stores the pixels, has the
 * root's CanvasScaler work out the pixel scale and the root's size, and raises Resized last, so
 * that handlers read the new values. Size comes straight from the root node.
 */
#include "engine/scene/screen.h"

#include <cmath>

#include "engine/core/run_state.h"
#include "engine/scene/part.h"
#include "engine/scene/scene.h"

namespace {

struct Display {
  Vec2Int windowSize{Screen::kReferenceSize};
  float pixelScale = 1;
  Event<> resized;
};

}  // namespace

namespace Screen {

Vec2 Size() { return Scene::Root().SizeDelta(); }
Vec2Int WindowSize() { return RunState<Display>().windowSize; }
float PixelScale() { return RunState<Display>().pixelScale; }
Event<>& Resized() { return RunState<Display>().resized; }

void SetWindowSize(Vec2Int pixels) {
  // At least one pixel each way, since the pixel scale is a divisor later.
  RunState<Display>().windowSize = glm::max(pixels, 1);
  const Vec2 fit = Vec2(WindowSize()) / kReferenceSize;
  // A 540 by 2340 window fits 0.5 by 1, so the width decides: the scale is 0.5 and the canvas 1080
  // by 4680.
  FindPart<CanvasScaler>(Scene::Root()).SetMatchWidthOrHeight(fit.x < fit.y ? 0 : 1);
  Resized().RaiseGuarded();
}

Vec3 ToWorld(Vec3 screenPoint) { return screenPoint - Vec3(Size() / 2.f, kCameraDistance); }
Vec2 FromWorld(Vec3 worldPoint) { return Vec2(worldPoint) + Size() / 2.f; }

}  // namespace Screen

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = match;
  Display& display = RunState<Display>();
  const Vec2 fit = Vec2(display.windowSize) / Screen::kReferenceSize;
  display.pixelScale = std::lerp(fit.x, fit.y, match);
  GetNode().SetSizeDelta(Vec2(display.windowSize) / display.pixelScale);
}
