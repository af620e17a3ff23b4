#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/widgets/control.h"

/// A choice among texts. A tap opens their list above everything else, and a tap outside the list closes it.
///
/// Attributes: those of `Control`; `options`, with "|" between them; `value`. Nodes below it: "Label", a `Text` for the
/// choice; "List", an inactive `ScrollView` at its greatest height, whose content holds "Item", a `Toggle` with a
/// `Text`. The open list's rows are named "Option0", "Option1" and so on. The piece `kit/Dropdown` has all this.
class Dropdown : public Control {
 public:
  const std::vector<std::string>& Options() const { return options_; }
  int Value() const { return value_; }
  /// An index out of range means the nearer end. Raises `onValueChanged` when this changes it.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  /// Empty when there are no options.
  std::string SelectedText() const;

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Awake() override { SetValueWithoutNotify(value_); }
  void OnDisable() override;
  void OnPointerClick(const PointerEventData&) override { Open(); }

  Event<int> onValueChanged;

 private:
  void Open();
  void Close();
  void FillList(Node& list);

  std::vector<std::string> options_;
  int value_ = 0;
  Handle<Node> overlay_;
};
