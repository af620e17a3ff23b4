#pragma once

#include <filesystem>
#include <unordered_set>

#include "source.h"

namespace bake {

/// A line of text as a shape. It starts at the origin, which is on its baseline.
struct Lettering {
  /// SVG path data.
  std::string path;
  float width = 0;
};

/// The characters that a font can draw, and their shapes.
class Typeface {
 public:
  explicit Typeface(const std::filesystem::path& file);

  /// Fails at the first attribute or text of the source with a character that the font lacks.
  void Check(const Source& source) const;
  /// Unlike SVG text, this does not depend on which fonts the machine has set up.
  Lettering Letter(std::string_view text, float size) const;

 private:
  std::filesystem::path file_;
  std::unordered_set<char32_t> characters_;
};

}  // namespace bake
