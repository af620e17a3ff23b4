#include "typeface.h"

#include <fmt/core.h>
#include <freetype/freetype.h>

#include "engine/io/utf8.h"

namespace bake {

Typeface::Typeface(const std::filesystem::path& file) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0) {
    FT_UInt glyph = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph)) {
      characters_.insert(code);
    }
  }
  FT_Done_FreeType(library);
  if (characters_.empty()) throw ContentError(file.string() + ": the font is missing or broken");
}

void Typeface::Check(const Source& source) const {
  for (const Element element : Subtree(source.Root())) {
    std::string text = element.child_value();
    for (const pugi::xml_attribute attribute : element.attributes()) text += attribute.value();
    for (const char32_t character : Utf8::Decode(text)) {
      if (character <= U'~' || characters_.contains(character)) continue;
      source.Fail(element, fmt::format("the font lacks \"{}\" (U+{:04X})", Utf8::Encode({&character, 1}),
                                       static_cast<unsigned>(character)));
    }
  }
}

}  // namespace bake
