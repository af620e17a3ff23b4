#pragma once

#include <array>
#include <type_traits>
#include <vector>

#include "config/room_records.h"
#include "engine/core/geometry.h"
#include "foundation/enums.h"

// Arithmetic on the cells of a room. y points up; x and z run along the floor, towards the viewer.

using cfg::mode2::AxisDirection;
using cfg::mode2::PlacementType;

inline constexpr std::array kFaces{AxisDirection::X_NEG, AxisDirection::X_POS, AxisDirection::Y_NEG,
                                   AxisDirection::Y_POS, AxisDirection::Z_NEG, AxisDirection::Z_POS};

struct CellHash {
  size_t operator()(Vec3Int cell) const {
    return size_t(cell.x) * 73856093 ^ size_t(cell.y) * 19349663 ^ size_t(cell.z) * 83492791;
  }
};

/// A cell that a ray has entered.
struct HitInfo {
  Vec3Int Position{0};
  /// Outward, on the face through which the ray came in.
  Vec3Int Normal{0};
  Vec3 EnterDirection{0};

  bool operator==(const HitInfo&) const = default;
};

namespace Extensions {

/// Zero for `NONE`.
Vec3Int ToVector3Int(AxisDirection direction);
inline Vec3 ToVector3(AxisDirection direction) { return ToVector3Int(direction); }
/// These throw for a vector that lies along no axis. One of integers must also be of length 1.
AxisDirection ToDirection(Vec3Int vector);
AxisDirection ToDirection(Vec3 vector);
AxisDirection Inverse(AxisDirection direction);

/// Mirroring the picture of a room swaps the roles of x and z.
AxisDirection FlipAroundY(AxisDirection direction);
inline Vec3Int FlipAroundY(Vec3Int cell) { return {cell.z, cell.y, cell.x}; }
inline Vec2 FlipAroundY(Vec2 pivot) { return {1 - pivot.x, pivot.y}; }
RoomItemOrientation FlipAroundY(RoomItemOrientation orientation);

inline Vec3Int EnsureMinOne(Vec3Int size) { return glm::max(size, 1); }
int MagnitudeCeil(Vec3Int vector, float scale);
/// Slides a cell onto the plane z = 0, almost exactly along the line of sight.
inline Vec3Int UnapplyZOffset(Vec3Int cell) { return cell - cell.z; }
/// Halves go to the even integer.
Vec3Int RoundToCell(Vec3 point);
/// Zero for a vector too short to have a direction.
Vec3 NormalizedOrZero(Vec3 vector);

/// Visits the cells from `start` up to but not including `end`, x innermost. A visitor that returns bool ends the walk
/// with false, and that is then the result.
template <class Visitor>
bool ForEachGridCell(Vec3Int end, Vec3Int start, Visitor visit) {
  for (int z = start.z; z < end.z; ++z) {
    for (int y = start.y; y < end.y; ++y) {
      for (int x = start.x; x < end.x; ++x) {
        if constexpr (std::is_void_v<decltype(visit(start))>) {
          visit(Vec3Int(x, y, z));
        } else if (!visit(Vec3Int(x, y, z))) {
          return false;
        }
      }
    }
  }
  return true;
}
template <class Visitor>
bool ForEachGridCell(Vec3Int size, Visitor visit) {
  return ForEachGridCell(size, Vec3Int(0), visit);
}

/// From the point to the line through the origin. Throws when the direction is zero.
float PerpendicularDistance(Vec3 direction, Vec3 point);
/// Where a ray first meets one of the planes x = 0, y = 0 and z = 0.
Vec3 FirstPositiveAxisPlaneIntersectionOrThrow(Vec3 origin, Vec3 direction);

/// Keeps the first of equal hits, in order, without allocating. For short lists.
void DistinctWithoutGC(std::vector<HitInfo>& hits);

}  // namespace Extensions
