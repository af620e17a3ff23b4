#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/graphics/texture.h"

/// A texture of white glyphs, packed in rows as they are first needed.
///
/// Nothing is ever taken off a page. When it is full a new one becomes current, and the old one goes with the last
/// text that uses it.
class GlyphPage : public Texture {
 public:
  static constexpr int kUsualSide = 1024;
  static constexpr int kLargestSide = 4096;

  struct Key {
    char32_t character;
    bool bold;
    float emPixels;
    float outlinePixels;

    auto operator<=>(const Key&) const = default;
  };

  struct Glyph {
    /// In pixels from the pen, on the baseline.
    Rect rect;
    Rect uv;
  };

  static std::shared_ptr<GlyphPage> Current();
  /// Makes an empty page the current one.
  static std::shared_ptr<GlyphPage> Turn(int side);

  explicit GlyphPage(int side);

  /// Draws the glyph on the page if it is not there yet. Null when there is no room for it.
  const Glyph* Find(const Key& key);

 protected:
  void Upload(bool isNew) const override;

 private:
  std::vector<std::uint8_t> coverage_;
  std::map<Key, Glyph> glyphs_;
  /// Where the next glyph goes, and the top of the tallest in that row.
  Vec2Int cursor_{0};
  int rowTop_ = 0;
  /// The lowest line of pixels that has changed since the last upload; the page's height when none has.
  mutable int changedFrom_ = 0;
};
