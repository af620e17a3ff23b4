#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"

class GlyphPage;
struct TextLayout;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Lines of text, broken by the rules of Chinese and drawn with glyphs made for the window's own pixels.
///
/// `<color=#rrggbb>…</color>` colours a part and `<b>…</b>` makes it bold. Characters are numbered from 0 by code
/// point, leaving the tags out. What does not fit the rectangle overflows it. A text takes no hits unless `raycast` is
/// set.
///
/// Attributes: `text` (`\n` starts a line), `fontSize` (40), `bold`, `align` (`center`, `left`, `top-left` and so on),
/// `wrap` (true), `lineSpacing` (1), `outline` (its width), `outlineColor` (white), `richText` (true).
class Text : public Graphic {
 public:
  static constexpr int kAllCharacters = std::numeric_limits<int>::max();

  Text();
  ~Text() override;

  const std::string& GetText() const { return text_; }
  /// A new text has all its characters at scale 1.
  void SetText(std::string text);

  /// In canvas units: the width of one Chinese character.
  float FontSize() const { return style_.fontSize; }
  void SetFontSize(float size);
  void SetBold(bool bold);
  TextAlignment Alignment() const { return style_.alignment; }
  void SetAlignment(TextAlignment alignment);
  void SetWrap(bool wrap);
  /// A multiple of the usual distance between lines.
  void SetLineSpacing(float spacing);
  void SetOutline(float width, Color color);
  /// When off, tags are shown as they are written, as what a player typed must be.
  void SetRichText(bool richText);

  /// The width without wrapping.
  float PreferredWidth() const override;
  float PreferredHeight() const override;

  int CharacterCount() const;
  /// Whether the character has any ink: spaces and line ends have none.
  bool IsCharacterVisible(int index) const;
  int MaxVisibleCharacters() const { return maxVisible_; }
  /// Hides the characters from this index on, and moves nothing.
  void SetMaxVisibleCharacters(int count);
  float CharacterScale(int index) const;
  /// Scales one character about its centre. An index out of range is ignored.
  void SetCharacterScale(int index, float scale);

  /// The middle of a caret that stands before the character (or after the last), in the node's own space.
  Vec2 CaretPosition(int index) const;
  /// The caret place that is nearest to a point of the node's own space.
  int CaretIndexAt(Vec2 localPoint) const;

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Draw(DrawList& list, const DrawState& state) override;

 protected:
  void BuildMesh(Mesh& mesh) override;
  const Texture* MainTexture() const override;

 private:
  struct Style {
    float fontSize = 40;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = true;
    float lineSpacing = 1;
    float outline = 0;
    Color outlineColor = kWhite;
    bool richText = true;
  };

  template <class T>
  void Restyle(T& field, T value);
  /// Broken into lines for the node's present width.
  const TextLayout& Layout() const;
  Vec2 AlignmentFractions() const;
  /// Where the character's line has its middle and the character its left edge.
  Vec2 PenPosition(const TextLayout& layout, int index) const;
  /// False when the page ran out of room.
  bool AddGlyphs(Mesh& mesh, float outline);

  std::string text_;
  Style style_;
  int maxVisible_ = kAllCharacters;
  std::vector<float> characterScales_;
  mutable std::unique_ptr<TextLayout> layout_;

  // What the mesh was built with.
  std::shared_ptr<GlyphPage> page_;
  float pixelsPerUnit_ = 1;
  Vec3 inkColor_{0};
  /// The node's scale in the world when it was last drawn; 0 before that.
  float drawnScale_ = 0;
};
