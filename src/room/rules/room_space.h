#pragma once

#include <cmath>
#include <functional>
#include <glm/mat4x4.hpp>
#include <optional>

#include "room/rules/cells.h"

namespace CustomPasteUtility {

/// From room space, in which a cell is as long as it is in the world, to the world. On the screen x then runs down to
/// the left, z down to the right and y straight up.
glm::mat4 Room2WorldMatrix(Vec3 worldSpaceOriginPos);

inline constexpr int kMaxRayCells = 2048;

/// Calls `onStep(hit, index)` for each cell that a ray enters, until that returns false. The cell of the origin is not
/// reported. At an edge the ray steps along z before y before x.
template <class OnStep>
void TraverseRaycast3D(Vec3 origin, Vec3 direction, float gridSize, OnStep onStep) {
  const Vec3 heading = Extensions::NormalizedOrZero(direction);
  Vec3Int cell = glm::floor(origin / gridSize);
  Vec3Int step;
  Vec3 cellLength;  // along the ray, for each axis
  Vec3 nextBorder;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = cell[axis] * gridSize;
    const float remaining = heading[axis] < 0 ? origin[axis] - low : low + gridSize - origin[axis];
    step[axis] = heading[axis] < 0 ? -1 : 1;
    cellLength[axis] = heading[axis] == 0 ? INFINITY : std::abs(gridSize / heading[axis]);
    nextBorder[axis] = heading[axis] == 0 ? INFINITY : cellLength[axis] * remaining / gridSize;
  }

  for (int index = 0; index < kMaxRayCells; ++index) {
    const bool alongX = nextBorder.x < nextBorder.y && nextBorder.x < nextBorder.z;
    const int axis = alongX ? 0 : nextBorder.y < nextBorder.z ? 1 : 2;
    cell[axis] += step[axis];
    nextBorder[axis] += cellLength[axis];
    Vec3Int normal(0);
    normal[axis] = -step[axis];
    if (!onStep(HitInfo{cell, normal, heading}, index)) return;
  }
}

/// Replaces what the list holds.
void Raycast3D(Vec3 origin, Vec3 direction, int maxSteps, float gridSize, std::vector<HitInfo>& resultList);

template <class ShouldContinue>
void Raycast3D(Vec3 origin, Vec3 direction, float gridSize, ShouldContinue shouldContinue) {
  TraverseRaycast3D(origin, direction, gridSize, [&](const HitInfo& hit, int) { return shouldContinue(hit); });
}

// Aids for debugging

/// Where a ray enters the box of a whole grid, or its origin when that lies inside.
std::optional<Vec3> RayIntersectsGridBox(Vec3Int gridCount, Vec3 rayOrigin, Vec3 rayDir, Vec3 gridBoxOrigin,
                                         float gridSize);

using LinePen = std::function<void(Vec3 from, Vec3 to, Color color)>;
/// Outlines one face of a cell. The faces count +y, +x, +z, -y, -x, -z.
void DrawFace(Vec3Int cell, int faceIndex, float gridSize, const glm::mat4& matrix, Color color,
              const LinePen& drawLine);

}  // namespace CustomPasteUtility

/// Where a room's grid lies in the world at one moment. Panning and zooming make a new one.
class RoomSpace {
 public:
  /// The camera looks along the world's z.
  static constexpr Vec3 kForward{0, 0, 1};

  /// `origin` is the world point of the room's back corner, and `gridSize` the length of a cell there.
  RoomSpace(Vec3 origin, float gridSize);

  float GridSize() const { return gridSize_; }

  /// For a point that is measured in cells. That of a cell is its back bottom corner.
  Vec3 CellToWorld(Vec3 cell) const { return toWorld_ * Vec4(cell * gridSize_, 1); }
  Vec3 PointToRoom(Vec3 worldPoint) const { return toRoom_ * Vec4(worldPoint, 1); }
  Vec3 VectorToRoom(Vec3 worldVector) const { return toRoom_ * Vec4(worldVector, 0); }

  /// The cell nearest to where a ray in room space first meets the plane of the floor or of a wall.
  Vec3Int CellOnBasePlane(Vec3 roomPoint, Vec3 roomDirection) const;
  /// The same for the line of sight through a point of the world.
  Vec3Int CellBehind(Vec3 worldPoint) const { return CellOnBasePlane(PointToRoom(worldPoint), VectorToRoom(kForward)); }

 private:
  float gridSize_;
  glm::mat4 toWorld_;
  glm::mat4 toRoom_;
};
