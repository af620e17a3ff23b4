/*
 * Lists the characters of a font and turns text into path commands with a total width. The font is
 * opened anew for the constructor and for each lettering, and no FreeType handle is kept in
 * between. Check needs only the stored set of characters.
 */
#include "typeface.h"

#include <fmt/core.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include <functional>

#include "engine/io/utf8.h"

namespace bake {
namespace {

/// Does nothing when the font cannot be opened.
void WithFace(const std::filesystem::path& file, const std::function<void(FT_Face)>& use) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0) use(face);
  // This also frees the face, so `use` must not keep it.
  FT_Done_FreeType(library);
}

/// Writes the outlines of glyphs, which are in font units with y up, one after another.
struct Pen {
  Lettering lettering;
  float scale;

  // FreeType calls this for each piece of an outline, with the Pen as `self`; returning 0 tells it
  // to go on. The current width moves a glyph past those before it, and y is negated because it
  // points down in the path.
  template <char kCommand, class... Points>
  static int Draw(const Points*... points, void* self) {
    auto& [lettering, scale] = *static_cast<Pen*>(self);
    lettering.path += kCommand;
    ((lettering.path += fmt::format("{:.2f} {:.2f} ", lettering.width + points->x * scale, -points->y * scale)), ...);
    return 0;
  }

  void Write(FT_GlyphSlot glyph) {
    using Point = FT_Vector;
    const FT_Outline_Funcs steps{
        Draw<'M', Point>, Draw<'L', Point>, Draw<'Q', Point, Point>, Draw<'C', Point, Point, Point>, 0, 0};
    FT_Outline_Decompose(&glyph->outline, &steps, this);
    // Added after the outline, so that it shifts only the glyphs that follow.
    lettering.width += glyph->advance.x * scale;
  }
};

}  // namespace

Typeface::Typeface(const std::filesystem::path& file) : file_(file) {
  WithFace(file, [&](FT_Face face) {
    FT_UInt glyph = 0;
    // Glyph 0 marks the end of the font's character map.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
      characters_.insert(code);
    }
  });
  // WithFace is silent about failure, so an empty set is the only sign of it.
  if (characters_.empty()) throw ContentError(file.string() + ": the font is missing or broken");
}

Lettering Typeface::Letter(std::string_view text, float size) const {
  Pen pen{};
  WithFace(file_, [&](FT_Face face) {
    // At size 20, a font with 1000 units per em has a scale of 0.02, and an advance of 600 adds 12
    // to the width.
    pen.scale = size / face->units_per_EM;
    for (const char32_t character : Utf8::Decode(text)) {
      if (FT_Load_Char(face, character, FT_LOAD_NO_SCALE) == 0) pen.Write(face->glyph);
    }
  });
  return pen.lettering;
}

void Typeface::Check(const Source& source) const {
  for (const Element element : Subtree(source.Root())) {
    std::string text = element.child_value();
    for (const pugi::xml_attribute attribute : element.attributes()) text += attribute.value();
    for (const char32_t character : Utf8::Decode(text)) {
      // Characters up to '~' pass without a lookup, among them tabs and line breaks, which a font
      // need not list.
      if (character <= U'~' || characters_.contains(character)) continue;
      source.Fail(element, fmt::format("the font lacks \"{}\" (U+{:04X})", Utf8::Encode({&character, 1}),
                                       static_cast<unsigned>(character)));
    }
  }
}

}  // namespace bake
