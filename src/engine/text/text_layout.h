#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

/// The characters of a text, measured and set in lines. Lengths are in canvas units.
struct TextLayout {
  enum class Break { Never, Allowed, Always };

  struct Character {
    char32_t code = 0;
    bool bold = false;
    /// From a colour tag.
    std::optional<Color> color;
    bool hasInk = false;
    float advance = 0;
    Break breakAfter = Break::Never;
    int line = 0;
    /// From the start of its line.
    float x = 0;
  };

  /// Sets the text without wrapping. What is not a known tag is shown as it is written.
  TextLayout(std::string_view text, float fontSize, bool bold, bool richText);

  /// Sets the lines anew. A word that is wider than a line is cut.
  void Wrap(float width);

  std::vector<Character> characters;
  /// At least one. The spaces at which a line was wrapped do not count.
  std::vector<float> lineWidths;
  float wrapWidth = 0;
  float unwrappedWidth = 0;
};
