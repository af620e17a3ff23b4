#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace bake {

/// A row of boxes that stand side by side.
struct Shelf {
  /// Indices of the boxes, from the left.
  std::vector<size_t> boxes;
  /// Without the gaps.
  Vec2 size{0};
};

/// Puts boxes, the tallest first, on the first shelf that has room for them with a gap between neighbours.
std::vector<Shelf> PackShelves(const std::vector<Vec2>& sizes, float width, float gap);

}  // namespace bake
