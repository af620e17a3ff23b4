#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace bake {

/// The corners of the smallest convex outline around the points, in turn. A corner may come twice.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

}  // namespace bake
