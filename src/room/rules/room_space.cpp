/*
 * Ties the grid of a room to the tilted world in which it is shown. The matrix defines the view,
 * and RoomSpace keeps it with its inverse, so that points and directions can go both ways. The ray
 * and box functions hold no state and work in the coordinates that they are given.
 */
#include "room/rules/room_space.h"

#include <algorithm>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace CustomPasteUtility {

glm::mat4 Room2WorldMatrix(Vec3 worldSpaceOriginPos) {
  constexpr float kTilt = glm::radians(35.f);
  constexpr float kTurn = glm::radians(45.f);

  const Vec3 up{0, std::cos(kTilt), -std::sin(kTilt)};
  const Vec3 nearer = Vec3(0, -std::sin(kTilt), -std::cos(kTilt)) * std::cos(kTurn);
  const Vec3 right{std::sin(kTurn), 0, 0};
  // The three axes stay at right angles and keep their length: x becomes about (-0.71, -0.41,
  // -0.58), whose squares add up to 1.
  return {Vec4(nearer - right, 0), Vec4(up, 0), Vec4(nearer + right, 0), Vec4(worldSpaceOriginPos, 1)};
}

void Raycast3D(Vec3 origin, Vec3 direction, int maxSteps, float gridSize, std::vector<HitInfo>& resultList) {
  resultList.clear();
  TraverseRaycast3D(origin, direction, gridSize, [&](const HitInfo& hit, int index) {
    // A limit of 3 keeps the hits 0, 1 and 2, and the call for hit 3 ends the walk. The list also
    // never exceeds kMaxRayCells.
    if (index < maxSteps) resultList.push_back(hit);
    return index < maxSteps;
  });
}

std::optional<Vec3> RayIntersectsGridBox(Vec3Int gridCount, Vec3 rayOrigin, Vec3 rayDir, Vec3 gridBoxOrigin,
                                         float gridSize) {
  const Vec3 toLow = (gridBoxOrigin - rayOrigin) / rayDir;
  const Vec3 toHigh = (gridBoxOrigin + Vec3(gridCount) * gridSize - rayOrigin) / rayDir;
  const Vec3 entries = glm::min(toLow, toHigh);
  const Vec3 exits = glm::max(toLow, toHigh);
  // The ray is inside once it has passed the last of the three entries and until the first exit.
  // From x = -2 along +x, a box from 0 to 4 gives 2 and 6 on that axis.
  const float entry = std::max({entries.x, entries.y, entries.z});
  const float exit = std::min({exits.x, exits.y, exits.z});
  if (entry > exit || exit < 0) return std::nullopt;
  // A negative entry means that the ray starts inside, so its origin is returned.
  return rayOrigin + rayDir * std::max(entry, 0.f);
}

void DrawFace(Vec3Int cell, int faceIndex, float gridSize, const glm::mat4& matrix, Color color,
              const LinePen& drawLine) {
  static constexpr Vec3 CornersLocal[]{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, -1}, {-1, 1, 1},
                                       {1, -1, -1},  {1, -1, 1},  {1, 1, -1},  {1, 1, 1}};
  // The corners round each face.
  static constexpr std::array<std::array<int, 4>, 6> FaceEdges{
      {{2, 3, 7, 6}, {4, 6, 7, 5}, {1, 3, 7, 5}, {0, 1, 5, 4}, {0, 2, 3, 1}, {0, 2, 6, 4}}};

  const auto corner = [&](int index) {
    // The remainder brings corner 4 back to corner 0 and closes the outline. A face index outside
    // 0 to 5 throws.
    const Vec3 local = CornersLocal[FaceEdges.at(faceIndex)[index % 4]];
    return Vec3(matrix * Vec4((Vec3(cell) + 0.5f + local * 0.5f) * gridSize, 1));
  };
  for (int edge = 0; edge < 4; ++edge) drawLine(corner(edge), corner(edge + 1), color);
}

}  // namespace CustomPasteUtility

// The inverse is taken from toWorld_, so that member must stay declared before toRoom_.
RoomSpace::RoomSpace(Vec3 origin, float gridSize)
    : gridSize_(gridSize), toWorld_(CustomPasteUtility::Room2WorldMatrix(origin)), toRoom_(glm::inverse(toWorld_)) {}

Vec3Int RoomSpace::CellOnBasePlane(Vec3 roomPoint, Vec3 roomDirection) const {
  using namespace Extensions;
  // Dividing by the cell length turns the point into cells before rounding: with a length of 0.5,
  // x = 1.5 is cell 3.
  return RoundToCell(FirstPositiveAxisPlaneIntersectionOrThrow(roomPoint, roomDirection) / gridSize_);
}
