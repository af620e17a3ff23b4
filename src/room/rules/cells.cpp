/*
 * Converts between faces and unit vectors, mirrors them, and measures along rays. The vectors from
 * `ToVector3Int` are the one source: both `ToDirection` overloads search `kFaces` for the face
 * whose vector matches, and the inverse and the flip go to a vector and back. `NONE` is not in
 * `kFaces`, so a zero vector ends in a throw unless it is caught beforehand.
 */
#include "room/rules/cells.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace Extensions {
namespace {

using enum AxisDirection;

constexpr float kTiny = 1e-5f;

float SquaredLength(Vec3 vector) { return glm::dot(vector, vector); }

template <class Test>
AxisDirection FirstFace(Test isAlong) {
  const auto face = std::ranges::find_if(kFaces, isAlong);
  if (face == kFaces.end()) throw std::invalid_argument("vec is Invaild");
  return *face;
}

}  // namespace

Vec3Int ToVector3Int(AxisDirection direction) {
  // Subtracting the comparisons gives -1, 0 or 1: `X_NEG` becomes (-1, 0, 0), while `NONE` matches
  // no name and stays zero.
  const auto along = [direction](AxisDirection back, AxisDirection forth) {
    return (direction == forth) - (direction == back);
  };
  return {along(X_NEG, X_POS), along(Y_NEG, Y_POS), along(Z_NEG, Z_POS)};
}

AxisDirection ToDirection(Vec3Int vector) {
  return FirstFace([&](AxisDirection face) { return ToVector3Int(face) == vector; });
}

AxisDirection ToDirection(Vec3 vector) {
  // Any length will do: (0, 0, 5) becomes (0, 0, 1) and so `Z_POS`. A vector that is too short
  // becomes zero, which is near no face and throws.
  const Vec3 unit = NormalizedOrZero(vector);
  return FirstFace([&](AxisDirection face) { return SquaredLength(ToVector3(face) - unit) < kTiny * kTiny; });
}

AxisDirection Inverse(AxisDirection direction) {
  const Vec3Int vector = ToVector3Int(direction);
  // `NONE` must return here, because `ToDirection` would throw for its zero vector.
  return vector == Vec3Int(0) ? direction : ToDirection(-vector);
}

AxisDirection FlipAroundY(AxisDirection direction) {
  const Vec3Int vector = ToVector3Int(direction);
  return vector == Vec3Int(0) ? direction : ToDirection(FlipAroundY(vector));
}

RoomItemOrientation FlipAroundY(RoomItemOrientation orientation) {
  if (!IsValid(orientation)) return orientation;
  return orientation == RoomItemOrientation::Normal ? RoomItemOrientation::FlipAroundY : RoomItemOrientation::Normal;
}

int MagnitudeCeil(Vec3Int vector, float scale) {
  return static_cast<int>(std::ceil(glm::length(Vec3(vector)) * scale));
}

Vec3Int RoundToCell(Vec3 point) { return {RoundToInt(point.x), RoundToInt(point.y), RoundToInt(point.z)}; }

Vec3 NormalizedOrZero(Vec3 vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vec3(0);
}

float PerpendicularDistance(Vec3 direction, Vec3 point) {
  if (SquaredLength(direction) < kTiny * kTiny) throw std::invalid_argument("Direction vector cannot be zero.");
  return glm::length(glm::cross(direction, point)) / glm::length(direction);
}

Vec3 FirstPositiveAxisPlaneIntersectionOrThrow(Vec3 origin, Vec3 direction) {
  std::optional<float> nearest;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) <= kTiny) continue;
    // Solves origin + t * direction = 0 on this axis: from 6 with a step of -2, t is 3. A negative
    // t lies behind the origin.
    const float distance = -origin[axis] / direction[axis];
    if (distance >= 0 && (!nearest || distance < *nearest)) nearest = distance;
  }
  if (nearest) return origin + direction * *nearest;

  const auto text = [](Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); };
  throw std::logic_error(
      fmt::format("Ray from origin={0} with direction={1} does not intersect any coordinate plane (x=0, y=0, z=0) in "
                  "positive direction.",
                  text(origin), text(direction)));
}

void DistinctWithoutGC(std::vector<HitInfo>& hits) {
  auto keptEnd = hits.begin();
  for (const HitInfo& hit : hits) {
    // `keptEnd` never overtakes the hit being read, so writing there loses nothing unread: A, B,
    // A, C becomes A, B, C.
    if (std::find(hits.begin(), keptEnd, hit) == keptEnd) *keptEnd++ = hit;
  }
  hits.erase(keptEnd, hits.end());
}

}  // namespace Extensions
