/*
 * Turns tagged UTF-8 text into measured characters and sets them in lines. The constructor drops
 * the tags it knows, measures each character at the font size, marks where lines may break, and
 * wraps once at infinite width to learn the natural width. A later Wrap reuses the characters and
 * their breaks, and rewrites only line numbers, offsets and line widths.
 */
#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/io/utf8.h"
#include "engine/text/font.h"

namespace {

using Character = TextLayout::Character;

/// A rectangle that was given the text's own width must hold it, whatever rounding did to that width.
constexpr float kSlack = 0.05f;

/// The tags that are open at a place in the text.
class OpenTags {
 public:
  /// The length of the tag that `rest` starts with, which then takes effect; 0 when it starts with none.
  size_t Take(std::string_view rest) {
    constexpr std::string_view kColor = "<color=";
    if (!rest.starts_with('<')) return 0;
    // Without a closing bracket, find gives npos, which wraps to 0 when 1 is added; the tag is
    // then empty and is kept as plain text.
    const std::string_view tag = rest.substr(0, rest.find('>') + 1);
    if (tag == "<b>") {
      ++boldDepth_;
    } else if (tag == "</b>") {
      boldDepth_ = std::max(boldDepth_ - 1, 0);
    } else if (tag == "</color>") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (tag.starts_with(kColor)) {
      const auto color = ParseColor(Unquoted(tag.substr(kColor.size(), tag.size() - kColor.size() - 1)));
      if (!color) return 0;
      colors_.push_back(*color);
    } else {
      return 0;
    }
    return tag.size();
  }

  bool IsBold() const { return boldDepth_ > 0; }
  std::optional<Color> CurrentColor() const { return colors_.empty() ? std::nullopt : std::optional(colors_.back()); }

 private:
  static std::string_view Unquoted(std::string_view value) {
    return value.size() >= 2 && value.front() == '"' && value.back() == '"' ? value.substr(1, value.size() - 2) : value;
  }

  std::vector<Color> colors_;
  int boldDepth_ = 0;
};

void MarkBreaks(std::vector<Character>& characters) {
  std::vector<utf32_t> codes;
  for (const Character& character : characters) codes.push_back(character.code);
  std::string breaks(codes.size(), LINEBREAK_NOBREAK);
  set_linebreaks_utf32(codes.data(), codes.size(), "zh", breaks.data());
  for (size_t i = 0; i < codes.size(); ++i) {
    // Only a newline forces a break. A must-break that the library reports elsewhere is passed
    // over, since Always on the last character makes Wrap add an empty line.
    if (codes[i] == U'\n') {
      characters[i].breakAfter = TextLayout::Break::Always;
    } else if (breaks[i] == LINEBREAK_ALLOWBREAK) {
      characters[i].breakAfter = TextLayout::Break::Allowed;
    }
  }
}

/// The index after the last character of the line that starts at `start`.
size_t EndOfLine(const std::vector<Character>& characters, size_t start, float width) {
  size_t lastBreak = start;
  float x = 0;
  for (size_t i = start; i < characters.size(); ++i) {
    const Character& character = characters[i];
    x += character.advance;
    // Spaces may hang past the edge, and the first character is taken however wide it is, so that
    // Wrap moves on with every line. With width 10 and advances of 4, "ab cd" passes the edge at
    // the space (12) but is cut at the c (16), and the next line starts at index 3.
    if (x > width + kSlack && character.hasInk && i > start) return lastBreak > start ? lastBreak : i;
    if (character.breakAfter == TextLayout::Break::Always) return i + 1;
    if (character.breakAfter == TextLayout::Break::Allowed) lastBreak = i + 1;
  }
  return characters.size();
}

}  // namespace

TextLayout::TextLayout(std::string_view text, float fontSize, bool bold, bool richText) {
  OpenTags tags;
  for (size_t position = 0; position < text.size();) {
    if (const size_t length = richText ? tags.Take(text.substr(position)) : 0) {
      position += length;
      continue;
    }
    Character character{
        .code = Utf8::Next(text, position), .bold = bold || tags.IsBold(), .color = tags.CurrentColor()};
    const Font::Metrics metrics = Font::Get(character.bold).Measure(character.code);
    character.hasInk = metrics.hasInk;
    character.advance = metrics.advance * fontSize;
    characters.push_back(character);
  }
  MarkBreaks(characters);
  Wrap(std::numeric_limits<float>::infinity());
  // Wrap leaves at least one width even for empty text, so there is a maximum to read.
  unwrappedWidth = *std::max_element(lineWidths.begin(), lineWidths.end());
}

void TextLayout::Wrap(float width) {
  wrapWidth = width;
  lineWidths.clear();
  for (size_t start = 0, end = 0; start < characters.size(); start = end) {
    end = EndOfLine(characters, start, width);
    float x = 0;
    float inkEnd = 0;
    for (size_t i = start; i < end; ++i) {
      characters[i].line = static_cast<int>(lineWidths.size());
      characters[i].x = x;
      x += characters[i].advance;
      if (characters[i].hasInk) inkEnd = x;
    }
    // A line with characters after it is as wide as its ink, 8 for "ab " with advances of 4; the
    // last line counts its trailing spaces too.
    lineWidths.push_back(end < characters.size() ? inkEnd : x);
  }
  if (characters.empty() || characters.back().breakAfter == Break::Always) lineWidths.push_back(0);
}
