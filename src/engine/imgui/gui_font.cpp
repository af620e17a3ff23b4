/*
 * Fills an ImGui font character by character and breaks text into lines for it. Require puts
 * missing characters on the glyph page and registers their boxes with the font; Wrap then measures
 * with the advances stored there. The atlas is marked ready by hand, since the glyphs lie on the
 * page and not in a texture that ImGui builds.
 */
#include "engine/imgui/gui_font.h"

#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/io/utf8.h"
#include "engine/text/font.h"

namespace {

// In ems.
constexpr float kLineHeight = 1.3f;
constexpr float kBaseline = 1;
/// Room for some 600 Chinese characters.
constexpr float kPageSide = 26;

int PageSideFor(float emPixels) {
  return std::min<int>(std::bit_ceil(static_cast<unsigned>(emPixels * kPageSide)), GlyphPage::kLargestSide);
}

/// Chinese breaks anywhere, but a name or a number stays whole.
bool MayBreakBetween(char32_t before, char32_t after) {
  constexpr std::u32string_view kOpeners = U"（([";
  constexpr std::u32string_view kClosers = U"）)]，,；;：:。. ";
  constexpr std::u32string_view kSeparators = U" ./";
  // Tested first, so it wins over a separator: no break falls between a full stop and a space, but
  // one may follow the space.
  if (kClosers.find(after) != kClosers.npos) return false;
  if (kSeparators.find(before) != kSeparators.npos) return true;
  return kOpeners.find(before) == kOpeners.npos && (before > U'~' || after > U'~' || after == U'(');
}

}  // namespace

GuiFont::GuiFont(ImFontAtlas& atlas, float emPixels)
    : emPixels_(emPixels), page_(PageSideFor(emPixels)), font_(IM_NEW(ImFont)) {
  font_->ContainerAtlas = &atlas;
  font_->FontSize = std::ceil(emPixels * kLineHeight);
  atlas.Fonts.push_back(font_);
  atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
  atlas.TexUvWhitePixel = {kPlainUv, kPlainUv};
  atlas.TexReady = true;
  Require("? ");
}

void GuiFont::Require(std::string_view text) {
  for (size_t position = 0; position < text.size();) {
    const char32_t character = Utf8::Next(text, position);
    if (character < U' ' || character > IM_UNICODE_CODEPOINT_MAX || font_->FindGlyphNoFallback(character)) continue;
    const GlyphPage::Glyph* glyph = page_.Find({character, false, emPixels_, 0});
    if (!glyph) continue;

    const float baseline = std::round(emPixels_ * kBaseline);
    const float advance = std::round(Font::Get(false).Measure(character).advance * emPixels_);
    // Glyph boxes have y upward from the baseline, ImGui's run downward from the line's top, so
    // the vertical edges swap: with the baseline at 20, -4 to 15 becomes 5 to 24.
    const auto& [rect, uv] = *glyph;
    font_->AddGlyph(nullptr, character, rect.min.x, baseline - rect.Max().y, rect.Max().x, baseline - rect.min.y,
                    uv.min.x, uv.Max().y, uv.Max().x, uv.min.y, advance);
    // Makes the new glyph findable, so a repeat in the same text is skipped.
    font_->BuildLookupTable();
  }
}

std::string GuiFont::Wrap(std::string_view text, float width) const {
  std::string lines;
  float lineWidth = 0;
  // The end of the line that has no place to break in it.
  size_t wordStart = 0;
  float wordWidth = 0;
  char32_t previous = U'\n';
  for (const char32_t character : Utf8::Decode(text)) {
    const float advance = font_->GetCharAdvance(std::min<char32_t>(character, IM_UNICODE_CODEPOINT_MAX));
    if (previous == U'\n') lineWidth = 0;
    if (previous == U'\n' || MayBreakBetween(previous, character) || wordWidth + advance > width) {
      wordStart = lines.size();
      wordWidth = 0;
    }
    // Moves the current word to a new line if something stands before it. At width 50 and 10 a
    // character, "abc def" overflows at "e", and the line feed goes in before "d". A space may
    // overhang.
    if (character > U' ' && lineWidth > wordWidth && lineWidth + advance > width) {
      lines.insert(wordStart++, 1, '\n');
      lineWidth = wordWidth;
    }
    Utf8::Append(lines, character);
    lineWidth += advance;
    wordWidth += advance;
    previous = character;
  }
  return lines;
}
