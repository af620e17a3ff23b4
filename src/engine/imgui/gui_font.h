#pragma once

#include <string>
#include <string_view>

#include "engine/text/glyph_page.h"

struct ImFont;
struct ImFontAtlas;

/// The game's typeface as the font of the immediate-mode GUI.
///
/// An atlas of all Chinese would take seconds and many megabytes, so this one starts empty and takes each character
/// as it is first shown.
class GuiFont {
 public:
  /// The texture coordinate of whatever the GUI fills with plain colour. It lies off the page.
  static constexpr float kPlainUv = -1;

  /// Becomes the only font of the atlas, which has to outlive it.
  GuiFont(ImFontAtlas& atlas, float emPixels);

  /// Call it before a text is measured or shown. What finds no room on the page shows as "?".
  void Require(std::string_view text);
  /// The text with line feeds where it would grow wider than that many pixels.
  std::string Wrap(std::string_view text, float width) const;
  const Texture& Page() const { return page_; }

 private:
  float emPixels_;
  GlyphPage page_;
  ImFont* font_;
};
