#pragma once

#include <filesystem>
#include <unordered_set>

#include "source.h"

namespace bake {

/// The characters that a font can draw.
class Typeface {
 public:
  explicit Typeface(const std::filesystem::path& file);

  /// Fails at the first attribute or text of the source with a character that the font lacks.
  void Check(const Source& source) const;

 private:
  std::unordered_set<char32_t> characters_;
};

}  // namespace bake
