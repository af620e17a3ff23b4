/*
 * Reads a level's drawing into sections, bonus stickers and scenery, and rejects a drawing that
 * breaks the expected structure. The constructor does all the sorting and checking, so later steps
 * can rely on a background, at least one section and at least one sticker in each.
 */
#include "collage/level.h"

#include <fmt/core.h>

#include "sticker_numbers.h"

namespace bake {

Level::Level(std::shared_ptr<const Drawing> source) : drawing(std::move(source)), id(drawing->Id()) {
  const Element root = drawing->Root();
  const Rect viewBox = drawing->ViewBox(root);
  // Each half is rounded up to whole art pixels, so the full size is an even number of them around
  // the same centre. A width of 1001 pixels gives ceil(500.49) = 501 and so 1002, while the 0.01
  // keeps a rounding error from adding a pixel.
  const Vec2 halfSize = glm::ceil(viewBox.size * kArtScale / 2.0f - 0.01f) / kArtScale;
  area = {viewBox.Center() - halfSize, 2.0f * halfSize};

  StickerNumbers numbers(*drawing);
  const auto read = [&](Element element, std::string tag) {
    return Sticker{element, fmt::format("{}-{}", id, numbers.Of(element)), drawing->Text(element, "data-name"),
                   std::move(tag)};
  };
  for (const Element child : PaintedChildren(root)) {
    const std::string_view name = child.attribute("id").value();
    if (child.attribute("data-section")) {
      Section& section = sections.emplace_back(Section{child, {}});
      for (const Element sticker : PaintedChildren(child)) {
        // A sticker's own tag wins over that of its section.
        const bool inherits = !sticker.attribute("data-tag") && child.attribute("data-tag");
        section.stickers.push_back(read(sticker, drawing->Text(inherits ? child : sticker, "data-tag")));
      }
      if (section.stickers.empty()) drawing->Fail(child, "the section has no stickers");
    } else if (child.attribute("data-bonus")) {
      if (!HasBones(child)) drawing->Fail(child, "a bonus sticker must be animated");
      bonuses.push_back(read(child, ""));
    } else if (name == "background") {
      background = child;
    } else if (name == "foreground") {
      foreground = child;
    } else if (name == "light") {
      light = child;
    } else {
      drawing->Fail(child, "this is neither a section, a bonus sticker, the background, the foreground nor the light");
    }
  }
  if (!background || sections.empty()) drawing->Fail(root, "a level needs a background and a section");
  if (const Element first = sections[0].stickers[0].element; HasBones(first)) {
    drawing->Fail(first,
                  "the first sticker must not be animated, as it shares a layer of the cover with the background");
  }
}

// Searches the sections only, so naming a bonus sticker fails.
const Level::Sticker& Level::StickerNamedBy(Element element, const char* attribute) const {
  const std::string name = drawing->Text(element, attribute);
  for (const Section& section : sections) {
    for (const Sticker& sticker : section.stickers) {
      if (sticker.element == drawing->Find(name)) return sticker;
    }
  }
  drawing->Fail(element, fmt::format("unknown sticker id \"{}\"", name));
}

// The order is that of painting, from back to front. Blueprint() relies on the background being
// first and section i being at i + 1.
Elements Level::WholeScene() const {
  Elements parts{background};
  for (const Section& section : sections) parts.push_back(section.element);
  if (foreground) parts.push_back(foreground);
  return parts;
}

}  // namespace bake
