/*
 * Edits a UTF-32 string from keys, typed text and input method drafts, and shows it with a
 * blinking caret. Edits after loading go through `Replace`, which filters them, moves the caret
 * and raises the event. `Show` then joins text and draft for the label, and `ShowCaret` scrolls
 * it. `caretIndex_` counts characters of `text_` and must not pass its end. `Awake` has to come
 * before all of this, since it finds the label and makes the caret.
 */
#include "engine/widgets/input_field.h"

#include <cmath>

#include "engine/canvas/image.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/utf8.h"
#include "engine/platform/text_input.h"
#include "engine/scene/attributes.h"
#include "engine/scene/part.h"
#include "engine/scene/screen.h"

std::string InputField::GetText() const { return Utf8::Encode(text_); }

void InputField::SetText(std::string_view text) { Replace(0, text_.size(), text); }

void InputField::Configure(const Attributes& attributes) {
  Control::Configure(attributes);
  text_ = Utf8::Decode(attributes.Get<std::string>("text", ""));
  attributes.Read("multiline", multiline_);
  attributes.Read("limit", limit_);
}

void InputField::Awake() {
  constexpr float kCaretWidth = 4;
  constexpr float kCaretHeight = 1.1f;  // in font sizes

  label_ = &FindPart<Text>(GetNode(), "Text");
  // Typed markup has to stay plain characters, or positions in the label would not match those in
  // `text_`.
  label_->SetRichText(false);
  label_->SetWrap(multiline_);
  placeholder_ = GetNode().Find("Placeholder");
  label_->GetNode().DestroyChildren();  // a clone comes with its original's caret
  caret_ = &label_->GetNode().CreateChild("Caret");
  caret_->SetSize({kCaretWidth, label_->FontSize() * kCaretHeight});
  caret_->AddComponent<Image>().SetColor(label_->GetColor());
  Show();

  Input::KeyPressed().Register(this, [this](const std::string& key) {
    // While a draft is open, keys such as Backspace and Return belong to the input method, not to
    // the text.
    if (focused_ && composing_.empty()) OnKey(key);
  });
  Input::TextEntered().Register(this, [this](const std::string& typed) {
    if (focused_) Replace(caretIndex_, caretIndex_, typed);
  });
  Input::TextComposed().Register(this, [this](const std::string& draft) {
    if (!focused_) return;
    composing_ = Utf8::Decode(draft);
    Show();
  });
}

void InputField::Update() {
  if (!focused_) return;
  const bool pressedElsewhere = Input::MouseButtonDown() && !GetNode().ContainsScreenPoint(Input::MousePosition());
  if (pressedElsewhere || !IsInteractable()) return SetFocused(false);
  blinkTime_ += Time::Delta();
  ShowCaret();
}

void InputField::OnDisable() { SetFocused(false); }

void InputField::OnPointerClick(const PointerEventData& event) {
  SetFocused(true);
  // The label also holds an open draft, so an index taken from it then would not be one into
  // `text_`.
  if (composing_.empty()) MoveCaretTo(label_->GetNode().ScreenToLocalPoint(event.position));
  Show();
}

void InputField::SetFocused(bool focused) {
  // Without a change nothing runs, so disabling an unfocused field does not stop text input that
  // was started for another.
  if (std::exchange(focused_, focused) == focused) return;
  if (focused) {
    const Corners corners = GetNode().WorldCorners();
    TextInput::Start(Rect::FromCorners(Screen::FromWorld(corners[0]), Screen::FromWorld(corners[2])));
  } else {
    TextInput::Stop();
    composing_.clear();
  }
  Show();
}

// Puts the typed text in place of the characters from `from` up to `to`, and the caret behind it.
// Needs `from` <= `to` <= the text's length. Any open draft is dropped, as committed text takes
// its place.
void InputField::Replace(size_t from, size_t to, std::string_view typed) {
  const std::u32string before = text_;
  composing_.clear();
  text_.erase(from, to - from);
  // Measured after the erasure, so replaced characters free their room. With a limit of 5 and
  // "abcd" left, "xyz" is cut to "x". The room is 0 if loaded text is already over the limit.
  if (limit_ > 0) typed = Utf8::Prefix(typed, std::max(limit_ - Utf8::Length(GetText()), 0));
  std::u32string added = Utf8::Decode(typed);
  // Pasted "a\r\nb" becomes "ab" on a single line and "a\nb" in a multiline field.
  std::erase_if(added, [this](char32_t character) { return character < U' ' && !(multiline_ && character == U'\n'); });
  text_.insert(from, added);
  caretIndex_ = from + added.size();
  Show();
  if (text_ != before) onValueChanged.Raise(GetText());
}

void InputField::OnKey(const std::string& key) {
  constexpr float kLinePitch = 1.3f;  // in font sizes, near enough to land in the next line
  // At either end these equal the caret's index, so Backspace or Delete there erases an empty
  // range and raises nothing.
  const size_t previous = caretIndex_ > 0 ? caretIndex_ - 1 : 0;
  const size_t next = std::min(caretIndex_ + 1, text_.size());
  const Vec2 caret = label_->CaretPosition(static_cast<int>(caretIndex_));
  const Vec2 line{0, label_->FontSize() * kLinePitch};

  if (key == "Backspace") return Replace(previous, caretIndex_, "");
  if (key == "Delete") return Replace(caretIndex_, next, "");
  if (key == "Return") return multiline_ ? Replace(caretIndex_, caretIndex_, "\n") : SetFocused(false);
  if (key == "Left") caretIndex_ = previous;
  if (key == "Right") caretIndex_ = next;
  if (key == "Home") caretIndex_ = 0;
  if (key == "End") caretIndex_ = text_.size();
  // The label's y grows upwards. At font size 20 the point probed is 26 units above or below the
  // caret.
  if (key == "Up") MoveCaretTo(caret + line);
  if (key == "Down") MoveCaretTo(caret - line);
  Show();
}

void InputField::MoveCaretTo(Vec2 labelPoint) {
  caretIndex_ = std::min<size_t>(label_->CaretIndexAt(labelPoint), text_.size());
}

void InputField::Show() {
  // The draft goes into a copy: "ab" with the caret at 1 and the draft "x" shows "axb", while
  // `GetText` still gives "ab". An index past the end would make `insert` throw.
  const std::u32string shown = std::u32string(text_).insert(caretIndex_, composing_);
  label_->SetText(Utf8::Encode(shown));
  if (placeholder_) placeholder_->SetActive(shown.empty());
  // Starts the blink afresh, so the caret is visible right after an edit or a move.
  blinkTime_ = 0;
  ShowCaret();
}

void InputField::ShowCaret() {
  constexpr float kBlinkSeconds = 1;
  caret_->SetActive(focused_ && std::fmod(blinkTime_, kBlinkSeconds) < kBlinkSeconds / 2);
  if (!focused_) return;

  const Vec2 position = label_->CaretPosition(static_cast<int>(caretIndex_ + composing_.size()));
  caret_->SetLocalPosition(position);

  // Slides the text just far enough that the caret is within its parent.
  Node& label = label_->GetNode();
  const Rect window = label.Parent()->LocalRect();
  const Vec2 seenAt = Vec2(label.LocalPosition()) + position, reach = caret_->Size() / 2.0f;
  // Clamps the caret's centre to the window less half the caret. In a window from 0 to 100, a
  // caret 4 wide at 130 belongs at 98, so the text slides by -32.
  const Vec2 slide = glm::min(glm::max(seenAt, window.min + reach), window.Max() - reach) - seenAt;
  label.SetAnchoredPosition(label.AnchoredPosition() + slide * (multiline_ ? Vec2(0, 1) : Vec2(1, 0)));
}
