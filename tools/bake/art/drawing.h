#pragma once

#include <list>
#include <map>

#include "art/picture.h"
#include "source.h"

namespace bake {

using ElementsById = std::map<std::string, Element, std::less<>>;

/// The props, patterns and gradients that every drawing can use by id.
class Library {
 public:
  explicit Library(const std::filesystem::path& folder);

  /// Null when there is none.
  Element Find(std::string_view id) const;

 private:
  std::list<Source> files_;
  ElementsById byId_;
};

/// An SVG file, of which any parts can be painted alone. It holds copies of what it uses of the library.
class Drawing : public Source {
 public:
  Drawing(std::filesystem::path path, const Library& library);

  /// Null when there is none.
  Element Find(std::string_view id) const;
  /// Of the root or of a symbol.
  Rect ViewBox(Element element) const;
  /// From the coordinates of an element's content to those of the drawing.
  Affine TransformOf(Element element) const;

  /// Paints parts over a picture, in the order given. Each keeps the style and transform that it inherits.
  void Paint(const Elements& parts, Picture& picture) const;
  /// The parts alone on a picture just large enough, which is empty when they paint nothing.
  Picture CutOut(const Elements& parts, Grid grid) const;

 private:
  void Import(Element user, const Library& library);
  void InlineMovingProps(Element element, int depth);
  /// An SVG document of the parts and what they refer to, which shows `area`.
  std::string Excerpt(const Elements& parts, Rect area) const;

  ElementsById byId_;
};

/// False for definitions, metadata and the like.
bool IsPainted(Element element);
Elements PaintedChildren(Element element);
/// Whether the element is a bone of a skeleton.
bool IsBone(Element element);
bool HasBones(Element element);

}  // namespace bake
