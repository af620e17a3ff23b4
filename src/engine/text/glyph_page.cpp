/*
 * Packs rendered glyphs into a square texture, row by row from the bottom. Find returns a known
 * glyph or renders it and copies it into the coverage in memory, noting which rows have changed;
 * Upload then sends just those rows. Turn starts a fresh page, and an old one lives as long as
 * somebody holds it.
 */
#include "engine/text/glyph_page.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/run_state.h"
#include "engine/text/font.h"

namespace {

/// Empty pixels around each glyph, so that filtering fades its edge and never reaches a neighbour.
constexpr int kMargin = 1;

struct CurrentPage {
  std::shared_ptr<GlyphPage> page;
};

}  // namespace

std::shared_ptr<GlyphPage> GlyphPage::Current() {
  const auto& page = RunState<CurrentPage>().page;
  return page ? page : Turn(kUsualSide);
}

std::shared_ptr<GlyphPage> GlyphPage::Turn(int side) {
  return RunState<CurrentPage>().page = std::make_shared<GlyphPage>(side);
}

GlyphPage::GlyphPage(int side) : Texture(Vec2Int(side)), coverage_(static_cast<size_t>(side) * side) {}

// Null means that the glyph does not fit, either in the room left or, if it is too wide, on a page
// of this size at all. Nothing is stored then.
const GlyphPage::Glyph* GlyphPage::Find(const Key& key) {
  if (const auto known = glyphs_.find(key); known != glyphs_.end()) return &known->second;

  const Font::Bitmap bitmap = Font::Get(key.bold).Rasterize(key.character, key.emPixels, key.outlinePixels);
  const int side = Size().x;
  // A glyph without pixels, such as a space, still takes a cell of 2 by 2.
  const Vec2Int cell = bitmap.size + 2 * kMargin;
  // The next row starts above the tallest cell so far: after cells 30 and 40 high, at 40.
  if (cursor_.x + cell.x > side) cursor_ = {0, rowTop_};
  if (cell.x > side || cursor_.y + cell.y > side) return nullptr;

  for (int row = 0; row < bitmap.size.y; ++row) {
    std::copy_n(bitmap.coverage.begin() + row * bitmap.size.x, bitmap.size.x,
                coverage_.begin() + (cursor_.y + kMargin + row) * side + cursor_.x + kMargin);
  }
  const Glyph glyph{{bitmap.offset - kMargin, cell}, {Vec2(cursor_) / Vec2(side), Vec2(cell) / Vec2(side)}};
  // The whole row counts as changed, because a later glyph can join a row that has already been
  // uploaded.
  changedFrom_ = std::min(changedFrom_, cursor_.y);
  rowTop_ = std::max(rowTop_, cursor_.y + cell.y);
  cursor_.x += cell.x;
  return &glyphs_.emplace(key, glyph).first->second;
}

void GlyphPage::Upload(bool isNew) const {
  const int side = Size().x;
  if (isNew) {
    // Coverage in every channel is premultiplied white.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
      glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, side, side, 0, GL_RED, GL_UNSIGNED_BYTE, coverage_.data());
  } else if (changedFrom_ < rowTop_) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, changedFrom_, side, rowTop_ - changedFrom_, GL_RED, GL_UNSIGNED_BYTE,
                    &coverage_[changedFrom_ * side]);
  }
  // The side is never below the top of the rows, so this marks the page as unchanged until Find
  // adds a glyph.
  changedFrom_ = side;
}
