#pragma once

#include "engine/core/event.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

/// The screen as the game sees it: measured in canvas units, from the bottom left corner, whatever the window's size.
namespace Screen {

inline constexpr Vec2 kReferenceSize{1080, 2340};
/// How far in front of the canvas the camera stands.
inline constexpr float kCameraDistance = 2800;

Vec2 Size();
Vec2Int WindowSize();
/// Window pixels per canvas unit.
float PixelScale();
void SetWindowSize(Vec2Int pixels);
Event<>& Resized();

/// The point's z is its depth from the camera's plane.
Vec3 ToWorld(Vec3 screenPoint);
inline Vec3 ToWorld(Vec2 screenPoint) { return ToWorld(Vec3(screenPoint, 0)); }
Vec2 FromWorld(Vec3 worldPoint);

}  // namespace Screen

/// On the root canvas: decides how many window pixels a canvas unit takes.
///
/// Each time the window changes, it matches the reference width on a narrower screen and the height on a wider one.
class CanvasScaler : public Component {
 public:
  /// 0 matches the width and 1 the height.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);

 private:
  float match_ = 0;
};
