#pragma once

#include "engine/canvas/text.h"
#include "engine/scene/part.h"
#include "engine/widgets/toggle.h"
#include "foundation/enums.h"

/// Gives the label of the toggle on its node another colour while that is on.
///
/// Attribute: `selectedTextColor`.
class ClickLabelColorChangeToggle : public Component {
 public:
  void Configure(const Attributes& attributes) override;
  void Awake() override;
  void Start() override { Paint(); }

 private:
  void Paint() { toggleLabelText->SetColor(toggle->IsOn() ? selectedTextColor : originTextColor); }

  Part<Toggle> toggle{this};
  Handle<Text> toggleLabelText;
  Color selectedTextColor = kWhite;
  Color originTextColor = kWhite;
};

/// Says which page the toggle on its node stands for.
///
/// Attribute: `clockModeEnum`, as `Clock`, `Pomodoro` or `StopWatch`.
class ModeToggle : public Component {
 public:
  ClockMode ClockModeEnum() const { return clockModeEnum; }

  void Configure(const Attributes& attributes) override;

 private:
  ClockMode clockModeEnum = ClockMode::Clock;
};

/// On the group of page toggles: shows, among its siblings, the settings of the page whose toggle is on.
class PatternSelection : public Component {
 public:
  ::ToggleGroup& ToggleGroup() const { return *toggleGroup; }
  void Init();
  void ChangeSettingMode(bool isOn);

  void Awake() override { Init(); }

 private:
  Part<::ToggleGroup> toggleGroup{this};
  bool isInited = false;
};
