#pragma once

#include "engine/core/event.h"
#include "engine/widgets/control.h"

/// A control that a tap turns on and off.
///
/// Attributes: those of `Control`, and `on`. Optional nodes below it: "On", active only while it is on, and "Off".
class Toggle : public Control {
 public:
  bool IsOn() const { return isOn_; }
  /// Raises `onValueChanged` when this changes it, after that of the toggle in its group that goes off.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  void Configure(const Attributes& attributes) override;
  void CopyState(const Component& original) override;
  void Awake() override { Show(); }
  void OnPointerClick(const PointerEventData&) override;

  Event<bool> onValueChanged;

 private:
  void Set(bool on, bool notify);
  void Show();

  bool isOn_ = false;
};

/// Keeps at most one of the toggles below it on. A tap cannot turn that one off, but code can.
class ToggleGroup : public Component {
 public:
  /// In the order of the tree, with the inactive ones and without those of a group further down.
  std::vector<Toggle*> Toggles() const;
};
