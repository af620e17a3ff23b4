/*
 * Sorts boxes by height and fills shelves first-fit.
 */
#include "art/shelves.h"

#include <algorithm>
#include <numeric>

namespace bake {

std::vector<Shelf> PackShelves(const std::vector<Vec2>& sizes, float width, float gap) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  // The index settles ties, so equal heights keep their order.
  std::ranges::sort(order, {}, [&](size_t box) { return std::pair(-sizes[box].y, box); });

  std::vector<Shelf> shelves;
  for (const size_t box : order) {
    // A shelf with n boxes needs n gaps once another joins. A box wider than `width` fits nowhere
    // and gets a shelf of its own.
    const auto fitting = std::ranges::find_if(
        shelves, [&](const Shelf& shelf) { return shelf.size.x + gap * shelf.boxes.size() + sizes[box].x <= width; });
    Shelf& shelf = fitting == shelves.end() ? shelves.emplace_back() : *fitting;
    shelf.boxes.push_back(box);
    shelf.size = {shelf.size.x + sizes[box].x, std::max(shelf.size.y, sizes[box].y)};
  }
  return shelves;
}

}  // namespace bake
