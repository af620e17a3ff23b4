/*
 * Numbers stickers: one with a number in its attribute keeps it, and the others get the lowest
 * free numbers in the order of the calls. The constructor gathers all fixed numbers first, so a
 * free one never collides with them.
 */
#pragma once

#include <set>

#include "art/drawing.h"

namespace bake {

/// Hands out the numbers that the drawing has not fixed itself.
class StickerNumbers {
 public:
  explicit StickerNumbers(const Drawing& drawing) : drawing_(drawing) {
    for (const Element element : Subtree(drawing.Root())) {
      if (element.attribute(kAttribute) && !fixed_.insert(drawing.Integer(element, kAttribute)).second) {
        drawing.Fail(element, "duplicate sticker number");
      }
    }
  }

  int Of(Element sticker) {
    if (sticker.attribute(kAttribute)) return drawing_.Integer(sticker, kAttribute);
    // With 1 and 3 fixed, successive calls give 2, 4 and 5. Asking again for the same unnumbered
    // sticker uses up another number.
    while (fixed_.contains(++last_)) {
    }
    return last_;
  }

 private:
  static constexpr const char* kAttribute = "data-number";

  // Only a reference, so the drawing has to outlive this object.
  const Drawing& drawing_;
  std::set<int> fixed_;
  int last_ = 0;
};

}  // namespace bake
