/*
 * Lays out a string, turns it into glyph rectangles on a `GlyphPage` and answers questions about
 * carets and characters. The layout and the mesh are cached separately: a changed text or style
 * drops both, while a new scale, ink colour or visible count only has the mesh rebuilt. `Draw`
 * decides how many pixels a unit takes before it asks for the mesh, because `AddGlyphs` looks
 * glyphs up at that size. Drawing, carets and hit tests share `PenPosition`, so they agree on
 * where a character is.
 */
#include "engine/canvas/text.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/graphics/draw_list.h"
#include "engine/scene/attributes.h"
#include "engine/text/glyph_page.h"
#include "engine/text/text_layout.h"

namespace {

constexpr Color kDefaultColor{0x6B / 255.0f, 0x4F / 255.0f, 0x6E / 255.0f, 1};
/// In ems.
constexpr float kLineHeight = 1.25f;
constexpr float kBaselineBelowMiddle = 0.35f;
/// Larger glyphs are stretched from this size.
constexpr float kMaxEmPixels = 480;
/// What a mesh's 16-bit indices can reach.
constexpr size_t kMaxVertices = 0x10000;

std::string WithLineEnds(std::string text) {
  // Replaces a backslash followed by the letter n, as written in an attribute, with a real line
  // end.
  for (size_t at = 0; (at = text.find("\\n", at)) != text.npos;) text.replace(at, 2, "\n");
  return text;
}

}  // namespace

Text::Text() {
  SetColor(kDefaultColor);
  raycastTarget = false;
}

Text::~Text() = default;

template <class T>
void Text::Restyle(T& field, T value) {
  // Setting the same value again costs nothing, as the layout and the mesh are kept.
  if (field == value) return;
  field = std::move(value);
  layout_.reset();
  SetMeshDirty();
}

void Text::SetText(std::string text) {
  // The scales belong to characters by index and mean nothing for another text. The comparison has
  // to come before `text` is moved from.
  if (text != text_) characterScales_.clear();
  Restyle(text_, std::move(text));
}

void Text::SetFontSize(float size) { Restyle(style_.fontSize, size); }
void Text::SetBold(bool bold) { Restyle(style_.bold, bold); }
void Text::SetAlignment(TextAlignment alignment) { Restyle(style_.alignment, alignment); }
void Text::SetWrap(bool wrap) { Restyle(style_.wrap, wrap); }
void Text::SetLineSpacing(float spacing) { Restyle(style_.lineSpacing, spacing); }
void Text::SetRichText(bool richText) { Restyle(style_.richText, richText); }

void Text::SetOutline(float width, Color color) {
  Restyle(style_.outline, width);
  Restyle(style_.outlineColor, color);
}

const TextLayout& Text::Layout() const {
  if (!layout_) layout_ = std::make_unique<TextLayout>(text_, style_.fontSize, style_.bold, style_.richText);
  // Wrapping is redone on the existing layout when the node's width has changed, without laying
  // out the text again.
  if (const float width = GetNode().Size().x; style_.wrap && width != layout_->wrapWidth) layout_->Wrap(width);
  return *layout_;
}

float Text::PreferredWidth() const { return Layout().unwrappedWidth; }

float Text::PreferredHeight() const {
  // The first line takes a full line height and the others that height times the spacing: size 20,
  // three lines and spacing 1.2 give 25 * 3.4 = 85. There must be at least one line, as the count
  // is unsigned.
  return style_.fontSize * kLineHeight * (1 + (Layout().lineWidths.size() - 1) * style_.lineSpacing);
}

int Text::CharacterCount() const { return static_cast<int>(Layout().characters.size()); }

bool Text::IsCharacterVisible(int index) const {
  return index >= 0 && index < CharacterCount() && Layout().characters[index].hasInk;
}

void Text::SetMaxVisibleCharacters(int count) {
  if (std::exchange(maxVisible_, count) != count) SetMeshDirty();
}

float Text::CharacterScale(int index) const {
  return index >= 0 && index < std::ssize(characterScales_) ? characterScales_[index] : 1;
}

void Text::SetCharacterScale(int index, float scale) {
  if (index < 0 || index >= CharacterCount()) return;
  // The list is filled on first use; until then `CharacterScale` answers 1.
  characterScales_.resize(CharacterCount(), 1);
  characterScales_[index] = scale;
  SetMeshDirty();
}

Vec2 Text::AlignmentFractions() const {
  // The alignments run row by row from the top left, as in the list in `Configure`. Index 2, top
  // right, gives (1, 1), and index 3, left, gives (0, 0.5).
  const int index = static_cast<int>(style_.alignment);
  return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

Vec2 Text::PenPosition(const TextLayout& layout, int index) const {
  // An index past the last character means the place after it, at the end of the last line, where
  // a caret can stand.
  const bool atEnd = index >= std::ssize(layout.characters);
  const int line = atEnd ? static_cast<int>(layout.lineWidths.size()) - 1 : layout.characters[index].line;
  const float x = atEnd ? layout.lineWidths.back() : layout.characters[index].x;

  const Rect rect = GetNode().LocalRect();
  // The width is that of this line alone, so each line is aligned by itself, while the height is
  // that of the whole block.
  const Vec2 block(layout.lineWidths[line], PreferredHeight());
  const Vec2 corner = rect.min + (rect.size - block) * AlignmentFractions();
  return corner + Vec2(x, block.y - style_.fontSize * kLineHeight * (0.5f + line * style_.lineSpacing));
}

Vec2 Text::CaretPosition(int index) const { return PenPosition(Layout(), std::max(index, 0)); }

int Text::CaretIndexAt(Vec2 localPoint) const {
  // The nearest line first, then the nearest place on it.
  const auto distance = [&](int index) {
    const Vec2 offset = glm::abs(CaretPosition(index) - localPoint);
    return std::pair(offset.y, offset.x);
  };
  int nearest = 0;
  // The count itself is included, for the place after the last character. On a tie the lower index
  // stays.
  for (int index = 1; index <= CharacterCount(); ++index) {
    if (distance(index) < distance(nearest)) nearest = index;
  }
  return nearest;
}

void Text::Configure(const Attributes& attributes) {
  Graphic::Configure(attributes);
  text_ = WithLineEnds(attributes.Get("text", text_));
  attributes.Read("fontSize", style_.fontSize);
  attributes.Read("bold", style_.bold);
  attributes.Read("align", style_.alignment,
                  {"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"});
  attributes.Read("wrap", style_.wrap);
  attributes.Read("lineSpacing", style_.lineSpacing);
  attributes.Read("outline", style_.outline);
  attributes.Read("outlineColor", style_.outlineColor);
  attributes.Read("richText", style_.richText);
}

void Text::CopyState(const Component& original) {
  Graphic::CopyState(original);
  const auto& text = static_cast<const Text&>(original);
  text_ = text.text_;
  style_ = text.style_;
  maxVisible_ = text.maxVisible_;
}

void Text::Draw(DrawList& list, const DrawState& state) {
  Affine toWorld = GetNode().LocalToWorld();
  const float scale = glm::length(toWorld.yAxis);
  if (text_.empty() || GetColor().a <= 0 || scale <= 0 || style_.fontSize <= 0) return;

  // At rest, glyphs are made for the very pixels that they land on. While the scale moves, whole steps will do.
  const float before = std::exchange(drawnScale_, scale);
  // If the scale goes from 1 to 1.3, this frame stretches glyphs made for 1; once it rests at 1.3,
  // the next frame makes exact ones. This avoids a new set of glyphs for each frame of an
  // animation.
  const float glyphScale = before == scale || before == 0 ? scale : std::max(std::round(scale), 1.0f);
  const float wanted = std::min(glyphScale * list.PixelsPerUnit().y, kMaxEmPixels / style_.fontSize);
  // The ink colour is part of the vertices and needs a rebuild, but alpha is not, so fading the
  // text does not.
  if (std::exchange(pixelsPerUnit_, wanted) != wanted || inkColor_ != Vec3(GetColor())) SetMeshDirty();

  // Moves the origin to a whole pixel of the view. `AddGlyphs` rounds baselines relative to it,
  // and both are needed for sharp glyphs.
  const Vec2 pixel = glm::round((Vec2(toWorld.origin) - list.View().min) * list.PixelsPerUnit());
  toWorld.origin = Vec3(list.View().min + pixel / list.PixelsPerUnit(), 0);
  // This must come before `MainTexture` is asked, since building the mesh can change the page.
  const Mesh& mesh = CurrentMesh();
  // The colours are in the mesh, so that the text's own leaves tags and outline as they are.
  list.Add(mesh, toWorld, {MainTexture(), GetMaterial().get(), {1, 1, 1, GetColor().a}}, state);
}

const Texture* Text::MainTexture() const { return page_.get(); }

void Text::BuildMesh(Mesh& mesh) {
  inkColor_ = Vec3(GetColor());
  page_ = GlyphPage::Current();
  for (int side = GlyphPage::kUsualSide;; side *= 2) {
    // All outlines come before all letters, so no outline covers a neighbouring letter. Both
    // passes must fit on one page, because the mesh is drawn with one texture.
    const bool fitted = (style_.outline <= 0 || AddGlyphs(mesh, style_.outline)) && AddGlyphs(mesh, 0);
    // After a failure the mesh starts again on a new page, first of the usual side and then of
    // twice the last one. When the largest has failed too, the glyphs added so far are kept.
    if (fitted || side > GlyphPage::kLargestSide) return;
    mesh.Clear();
    page_ = GlyphPage::Turn(side);
  }
}

bool Text::AddGlyphs(Mesh& mesh, float outline) {
  const TextLayout& layout = Layout();
  // Characters without ink count towards the visible limit as well.
  const int count = std::min(CharacterCount(), maxVisible_);
  for (int index = 0; index < count && mesh.vertices.size() < kMaxVertices; ++index) {
    const TextLayout::Character& character = layout.characters[index];
    const float scale = CharacterScale(index);
    if (!character.hasInk || scale == 0) continue;
    const GlyphPage::Glyph* glyph =
        page_->Find({character.code, character.bold, style_.fontSize * pixelsPerUnit_, outline * pixelsPerUnit_});
    if (!glyph) return false;

    const Vec2 pen = PenPosition(layout, index);
    const Vec2 baseline = glm::round((pen - Vec2(0, style_.fontSize * kBaselineBelowMiddle)) * pixelsPerUnit_);
    const Vec2 corner = (baseline + glyph->rect.min) / pixelsPerUnit_;
    // Scaling works about the middle of the character, so it grows or shrinks in place and its
    // neighbours do not move.
    const Vec2 centre = pen + Vec2(character.advance / 2, 0);
    // A colour of the character's own wins over the text's colour, but the outline has one colour
    // throughout.
    const Color color = outline > 0 ? style_.outlineColor : character.color.value_or(Color(inkColor_, 1));
    mesh.AddRect({centre + (corner - centre) * scale, glyph->rect.size * scale / pixelsPerUnit_}, glyph->uv, color);
  }
  return true;
}
