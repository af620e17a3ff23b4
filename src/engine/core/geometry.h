#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;

/// Red, green, blue and straight alpha, each from 0 to 1.
using Color = glm::vec4;
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kClear{0, 0, 0, 0};

/// Reads "#rgb", "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseColor(std::string_view text);

/// The nearest integer, with halves going to the even one.
int RoundToInt(float value);

/// An axis-aligned rectangle, given by its corner of least x and y.
struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  static Rect FromCorners(Vec2 a, Vec2 b) { return {glm::min(a, b), glm::abs(b - a)}; }

  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  /// The least edges belong to the rectangle, the greatest do not.
  bool Contains(Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < Max().x && point.y < Max().y;
  }
  /// Rectangles that only touch do not overlap.
  bool Overlaps(const Rect& other) const {
    return min.x < other.Max().x && other.min.x < Max().x && min.y < other.Max().y && other.min.y < Max().y;
  }
  bool operator==(const Rect&) const = default;
};

/// A move, a scale and a turn about z: all that a transform can do under a camera that looks along z.
struct Affine {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  float zScale = 1;
  Vec3 origin{0};

  static Affine From(Vec3 position, float degrees, Vec3 scale);

  Vec2 Point(Vec2 p) const { return xAxis * p.x + yAxis * p.y + Vec2(origin); }
  Vec3 Point(Vec3 p) const { return Vector(p) + origin; }
  Vec3 Vector(Vec3 v) const { return {xAxis * v.x + yAxis * v.y, zScale * v.z}; }
  /// An axis scaled to nothing cannot be undone, and maps to 0.
  Affine Inverse() const;
  Affine operator*(const Affine& inner) const {
    return {Vec2(Vector({inner.xAxis, 0})), Vec2(Vector({inner.yAxis, 0})), zScale * inner.zScale, Point(inner.origin)};
  }
};
