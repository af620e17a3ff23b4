/*
 * Opens typefaces with FreeType, measures characters and renders them to coverage bitmaps. Measure
 * works in font units and caches its results, so it does not depend on the pixel size that
 * Rasterize last set on the shared face. Rasterize keeps nothing: each call renders anew.
 */
#include "engine/text/font.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftglyph.h>
#include <freetype/ftstroke.h>

#include <optional>
#include <stdexcept>

#include "engine/assets/bundles.h"
#include "engine/core/run_state.h"

namespace {

struct Fonts {
  std::optional<Font> regular;
  std::optional<Font> bold;
};

// FreeType takes sizes in 64ths of a pixel, so 12.5 becomes 800.
FT_F26Dot6 ToFixed(float pixels) { return RoundToInt(pixels * 64); }

/// Thin strokes cover only a part of each pixel in a small window, and would look pale without this.
std::uint8_t Strengthen(unsigned coverage) {
  // Lifts the middle most and leaves 0 and 255 as they are: 128 becomes 168. The sum stays within
  // a byte.
  return static_cast<std::uint8_t>(coverage + coverage * (255 - coverage) / 400);
}

}  // namespace

Font& Font::Get(bool bold) {
  std::optional<Font>& font = bold ? RunState<Fonts>().bold : RunState<Fonts>().regular;
  // If opening throws, the slot stays empty and the next call tries again.
  return font ? *font : font.emplace(bold ? "bold" : "main");
}

Font::Font(std::string_view asset) {
  const auto path = Bundles::PathOf("fonts", asset, ".ttf");
  if (!path || FT_Init_FreeType(&library_) || FT_New_Face(library_, path->c_str(), 0, &face_)) {
    // The destructor does not run for a constructor that throws, so the library is released here.
    FT_Done_FreeType(library_);
    throw std::runtime_error(fmt::format("fonts/{}.ttf is missing or broken", asset));
  }
}

// The face belongs to the library and goes with it.
Font::~Font() { FT_Done_FreeType(library_); }

Font::Metrics Font::Measure(char32_t character) {
  const auto [entry, isNew] = metrics_.try_emplace(character);
  // Control characters and failed loads keep the entry's defaults, no advance and no ink, and are
  // not tried again.
  if (isNew && character >= U' ' && !FT_Load_Char(face_, character, FT_LOAD_NO_SCALE)) {
    entry->second = {static_cast<float>(face_->glyph->advance.x) / face_->units_per_EM,
                     face_->glyph->outline.n_contours > 0};
  }
  return entry->second;
}

Font::Bitmap Font::Rasterize(char32_t character, float emPixels, float outlinePixels) {
  FT_Glyph glyph = nullptr;
  if (FT_Set_Char_Size(face_, 0, ToFixed(emPixels), 0, 0) ||
      FT_Load_Char(face_, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) || FT_Get_Glyph(face_->glyph, &glyph)) {
    return {};
  }
  if (FT_Stroker stroker = nullptr; outlinePixels > 0 && !FT_Stroker_New(library_, &stroker)) {
    FT_Stroker_Set(stroker, ToFixed(outlinePixels), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Takes the outer border only, which gives the grown shape filled, and replaces the glyph.
    FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
    FT_Stroker_Done(stroker);
  }

  Bitmap result;
  if (!FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true)) {
    const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(glyph);
    result.size = Vec2Int(drawn.bitmap.width, drawn.bitmap.rows);
    // FreeType gives the top edge above the baseline: a top of 20 with 25 rows puts the bottom at
    // -5.
    result.offset = {drawn.left, drawn.top - result.size.y};
    // FreeType's first row is the top one, so reading backwards gives the bottom row first. Rows
    // are a pitch apart, which can exceed the width.
    for (int row = result.size.y - 1; row >= 0; --row) {
      for (int x = 0; x < result.size.x; ++x) {
        result.coverage.push_back(Strengthen(drawn.bitmap.buffer[row * drawn.bitmap.pitch + x]));
      }
    }
  }
  FT_Done_Glyph(glyph);
  return result;
}
