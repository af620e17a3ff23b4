/*
 * Turns one frame of two touches into a scale and a move of the target, and tells which directions
 * a scale leaves open.
 */
#include "ui/touch/pinch.h"

#include "engine/scene/screen.h"
#include "ui/rect_geometry.h"

namespace Utility {

void MultiTouchEvent(const MultiTouchData& touchData, Node& target, MagnifierMode magnifierMode) {
  constexpr float kDamping = 200;  // screen units added to both distances

  const auto& [touch1, touch2] = touchData;
  const Vec2 before1 = touch1.position - touch1.deltaPosition;
  const Vec2 before2 = touch2.position - touch2.deltaPosition;
  const float distance = glm::distance(touch1.position, touch2.position);
  const float distanceBefore = glm::distance(before1, before2);
  // `ZoomInOnly` lets through only fingers that draw together, which shrinks the target, and
  // `ZoomOutOnly` only fingers that part.
  if (magnifierMode == MagnifierMode::ZoomInOnly && distance >= distanceBefore) return;
  if (magnifierMode == MagnifierMode::ZoomOutOnly && distance <= distanceBefore) return;

  const Vec2 focus = Screen::ToWorld((before1 + before2) / 2.f);
  // The damping softens the pinch and keeps the divisor above zero when the fingers coincide: from
  // 100 to 200 the factor is 400 / 300, about 1.33, not 2.
  const float factor = (distance + kDamping) / (distanceBefore + kDamping);
  target.SetLocalScale(target.LocalScale() * factor);
  // The offset from the focus grows by the same factor, so the point between the fingers stays in
  // place.
  target.SetPosition(focus + (Vec2(target.Position()) - focus) * factor);
}

MagnifierMode MagnifierModeFor(float scale, float minScale, float maxScale) {
  if (scale < minScale || Extensions::FloatEqual(scale, minScale)) return MagnifierMode::ZoomOutOnly;
  if (scale > maxScale || Extensions::FloatEqual(scale, maxScale)) return MagnifierMode::ZoomInOnly;
  return MagnifierMode::Both;
}

}  // namespace Utility
