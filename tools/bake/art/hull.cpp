/*
 * Finds a convex hull by sorting the points and walking them once each way.
 */
#include "art/hull.h"

#include <algorithm>

namespace bake {

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
  std::ranges::sort(points, {}, [](Vec2 point) { return std::pair(point.x, point.y); });
  std::vector<Vec2> hull;
  for (int side = 0; side < 2; ++side, std::ranges::reverse(points)) {
    const size_t start = hull.size();
    for (const Vec2 point : points) {
      // Drops the last corner unless the turn there is positive, so corners along a straight line
      // go too. `start` keeps the second walk off the first one's corners.
      for (; hull.size() >= start + 2; hull.pop_back()) {
        const Vec2 a = hull.back() - hull.end()[-2];
        const Vec2 b = point - hull.back();
        if (a.x * b.y > a.y * b.x) break;
      }
      hull.push_back(point);
    }
  }
  return hull;
}

}  // namespace bake
