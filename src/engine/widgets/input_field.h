#pragma once

#include <string>

#include "engine/canvas/text.h"
#include "engine/core/event.h"
#include "engine/widgets/control.h"

/// A box that the player types in, with or without an input method. A tap gives it the keyboard and places the caret;
/// a press anywhere else takes the keyboard away.
///
/// Attributes: those of `Control`; `text`; `multiline`; `limit`, in UTF-16 units (0 for none). Nodes below it: "Text",
/// a `Text` aligned to the top left, which scrolls within its parent to keep the caret in sight; "Placeholder", active
/// while the box is empty. The piece `kit/InputField` has all this.
class InputField : public Control {
 public:
  std::string GetText() const;
  /// Raises `onValueChanged` when this changes it.
  void SetText(std::string_view text);
  bool IsFocused() const { return focused_; }

  void Configure(const Attributes& attributes) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& event) override;

  Event<const std::string&> onValueChanged;

 private:
  void SetFocused(bool focused);
  void Replace(size_t from, size_t to, std::string_view typed);
  void OnKey(const std::string& key);
  void MoveCaretTo(Vec2 labelPoint);
  void Show();
  void ShowCaret();

  std::u32string text_;
  std::u32string composing_;  // shown at the caret, and not yet part of the text
  size_t caretIndex_ = 0;
  bool multiline_ = false;
  int limit_ = 0;
  bool focused_ = false;
  float blinkTime_ = 0;
  Handle<Text> label_;
  Handle<Node> placeholder_;
  Handle<Node> caret_;
};
