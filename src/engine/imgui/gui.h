#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

class GuiFont;

/// The controls of one pass of the immediate-mode GUI, which a `GuiWindow` hands to its `OnGui`.
///
/// Lengths are units of a virtual canvas, from its top left with y downward. Controls stand below one another, or side
/// by side within a `Row`. Text wraps, and is shown as it is written.
class Gui {
 public:
  /// Between neighbouring controls, and between a frame and what it holds.
  static constexpr float kSpacing = 8;
  /// As a width: all that is left of the line. As a label's height: what its text needs.
  static constexpr float kAuto = 0;

  /// A caption or a line of text that the pass has shown, and its place on the screen.
  struct Item {
    std::string text;
    Rect screenRect;
  };

  struct LabelStyle {
    float width = kAuto;
    float height = kAuto;
    Color tint = kWhite;
  };

  Gui(GuiFont& font, float pixelsPerUnit);

  Vec2 CanvasSize() const;
  float RemainingWidth() const;
  float TextHeight(std::string_view text, float width);

  /// Everything else is drawn within a box. Its `id` tells it from the others, and is not shown.
  void Box(const char* id, const Rect& area, const Action& content);
  /// Takes the rest of the box. The wheel, its bar and a dragging finger move it.
  void ScrollView(const char* id, Vec2& scroll, const Action& content);
  /// Centres its controls in `height`.
  void Row(float height, const Action& content);
  /// The same on a plate that reaches `kSpacing` beyond them.
  void BoxedRow(float height, const Action& content);
  void Space(float height);

  void Label(std::string_view text, const LabelStyle& style);
  void Label(std::string_view text) { Label(text, {}); }
  /// For a text of any number of lines: only those in view are drawn.
  void Paragraphs(std::string_view text);
  void TextArea(std::string_view text, float minHeight, Color tint);
  void ProgressBar(float fraction, float height, Color track, Color fill);

  /// These two tell whether they were clicked.
  bool Button(const std::string& caption, Vec2 size, bool enabled = true);
  bool Toggle(const std::string& caption, bool isOn, Vec2 size);
  /// It is narrower than `size` where the line has no more room.
  void TextField(const char* id, std::string& text, Vec2 size, bool enabled = true);

  const std::vector<Item>& Items() const { return items_; }
  /// On the screen: the text field that is being typed in.
  const std::optional<Rect>& TypingArea() const { return typingArea_; }

 private:
  /// Finds the next control its place, in window pixels, and puts the cursor there.
  Rect Place(Vec2 size);
  void RowWithin(const Rect& pixels, const Action& content);
  void Write(std::string_view text, const Rect& pixels, Color tint);

  GuiFont& font_;
  float pixelsPerUnit_;
  std::optional<Rect> restOfRow_;  // in window pixels
  std::vector<Item> items_;
  std::optional<Rect> typingArea_;
};
