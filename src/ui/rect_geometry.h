#pragma once

#include "engine/scene/node.h"

// Where nodes' rectangles lie in the world, after all their ancestors' scales.

namespace Utility {

inline Corners GetWorldCorners(const Node& node) { return node.WorldCorners(); }
Corners GetLocalCorners(const Node& node);
Vec3 GetWorldMidTop(const Component& component);

}  // namespace Utility

namespace Extensions {

/// From the bottom left corner to the top right one, so a mirrored node has a negative size.
Rect GetWorldRect(const Node& node);
inline Vec2 GetWorldSize(const Node& node) { return GetWorldRect(node).size; }
Vec3 GetTopCenterWorld(const Node& node);
/// The position at which the node's top edge would be level with the canvas's.
Vec3 GetWorldPosAlignTopToScreen(const Node& rect, const Node& canvas);

/// Edges count as inside. `ratio` scales the rectangle about its pivot first.
bool ContainsWorldPos(const Node* rect, Vec2 worldPoint, float ratio = 1);
/// Rectangles that only touch do not overlap.
bool Overlaps(const Component& a, const Component& b);
/// Whether `rectB`, scaled about its centre, lies within `rectA`.
bool ContainsRect(const Node& rectA, const Node& rectB, float ratioX = 1, float ratioY = 1);
/// The move, in the space of its parent, that brings `rect2` back inside `rect1`. A positive component of `param`
/// switches on a side (left, right, top, bottom), and `rect1Offset` moves the sides (left, bottom, right, top).
Vec2 ClampItem(const Node& rect1, const Node& rect2, Vec4 param, Vec4 rect1Offset);

Vec3 ScreenToWorldPoint(Vec3 screenPoint);
/// For each axis -1, 0 or 1: whether the screen point lies before, within or beyond the rectangle.
Vec2 GetPointDirection(const Node& rect, Vec2 screenPoint);

/// The smallest rectangle that holds both.
inline Rect RectUnion(const Rect& a, const Rect& b) {
  return Rect::FromCorners(glm::min(a.min, b.min), glm::max(a.Max(), b.Max()));
}

inline Vec3 Divide(Vec3 a, Vec3 b) { return a / b; }
inline Vec3 Multiply(Vec3 a, Vec3 b) { return a * b; }
inline bool FloatEqual(float a, float b) { return glm::abs(a - b) < 1e-6f; }

}  // namespace Extensions
