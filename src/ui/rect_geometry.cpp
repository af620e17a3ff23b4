/*
 * Measures nodes by their world corners and builds the containment, overlap, alignment and
 * clamping tests on those rectangles. Corners run from bottom left through top left and top right
 * to bottom right, and the code picks them by index.
 */
#include "ui/rect_geometry.h"

#include <stdexcept>

#include "engine/scene/screen.h"

namespace {

bool HoldsWithEdges(const Rect& rect, Vec2 point) {
  return point.x >= rect.min.x && point.y >= rect.min.y && point.x <= rect.Max().x && point.y <= rect.Max().y;
}

Rect ScaledAbout(const Rect& rect, Vec2 point, Vec2 ratio) {
  // The point keeps its relative place: a span from 0 to 20 scaled by 0.5 about 10 becomes 5 to
  // 15.
  return {point + (rect.min - point) * ratio, rect.size * ratio};
}

}  // namespace

Corners Utility::GetLocalCorners(const Node& node) {
  const Vec2 min = node.LocalRect().min;
  const Vec2 max = node.LocalRect().Max();
  return {Vec3(min, 0), Vec3(min.x, max.y, 0), Vec3(max, 0), Vec3(max.x, min.y, 0)};
}

Vec3 Utility::GetWorldMidTop(const Component& component) { return Extensions::GetTopCenterWorld(component.GetNode()); }

namespace Extensions {

Rect GetWorldRect(const Node& node) {
  const Corners corners = node.WorldCorners();
  return {corners[0], corners[2] - corners[0]};
}

Vec3 GetTopCenterWorld(const Node& node) {
  const Corners corners = node.WorldCorners();
  return (corners[1] + corners[2]) / 2.f;
}

Vec3 GetWorldPosAlignTopToScreen(const Node& rect, const Node& canvas) {
  // Only y changes: with the canvas top at 10 and the node's top at 7, the node rises by 3.
  return rect.Position() + Vec3(0, GetTopCenterWorld(canvas).y - GetTopCenterWorld(rect).y, 0);
}

bool ContainsWorldPos(const Node* rect, Vec2 worldPoint, float ratio) {
  return rect && HoldsWithEdges(ScaledAbout(GetWorldRect(*rect), rect->Position(), Vec2(ratio)), worldPoint);
}

bool Overlaps(const Component& a, const Component& b) {
  return GetWorldRect(a.GetNode()).Overlaps(GetWorldRect(b.GetNode()));
}

bool ContainsRect(const Node& rectA, const Node& rectB, float ratioX, float ratioY) {
  const Rect outer = GetWorldRect(rectA);
  const Rect inner = ScaledAbout(GetWorldRect(rectB), GetWorldRect(rectB).Center(), {ratioX, ratioY});
  // Two opposite corners are enough, as both rectangles are parallel to the axes.
  return HoldsWithEdges(outer, inner.min) && HoldsWithEdges(outer, inner.Max());
}

Vec2 ClampItem(const Node& rect1, const Node& rect2, Vec4 param, Vec4 rect1Offset) {
  if (!rect2.Parent()) throw std::logic_error("rect2.parent is null");
  const Rect bounds = GetWorldRect(rect1);
  const Rect item = GetWorldRect(rect2);
  const Vec2 shortfall = glm::max(bounds.min + Vec2(rect1Offset.x, rect1Offset.y) - item.min, 0.f);
  const Vec2 excess = glm::max(item.Max() - bounds.Max() - Vec2(rect1Offset.z, rect1Offset.w), 0.f);
  // An item from -2 to 5 in bounds from 0 to 10 falls short by 2 and moves right by 2. An item
  // that sticks out on both sides gets the difference: from -2 to 13 it moves by 2 - 3 = -1.
  const Vec2 move = shortfall * Vec2(param.x > 0, param.w > 0) - excess * Vec2(param.y > 0, param.z > 0);
  return rect2.Parent()->InverseTransformVector({move, 0});
}

Vec3 ScreenToWorldPoint(Vec3 screenPoint) { return Screen::ToWorld(screenPoint); }

Vec2 GetPointDirection(const Node& rect, Vec2 screenPoint) {
  const Vec2 point = rect.ScreenToLocalPoint(screenPoint);
  // Clamping leaves a point inside unchanged, so the difference is 0. For a side from 0 to 10, a
  // point at 12 gives 1 and one at -3 gives -1.
  return glm::sign(point - glm::clamp(point, rect.LocalRect().min, rect.LocalRect().Max()));
}

}  // namespace Extensions
