/*
 * Declares the dialog that edits the clock settings, binding each widget to a layout node by name.
 * The widgets themselves hold the unsaved choices, so there is no working copy beside them.
 */
#pragma once

#include "engine/panels/panels.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/toggle.h"

namespace QuilloryUI {

struct ClockModeSettingPanelData {};

/// Chooses the clock's page, its sound and the settings of each page. Confirming resets the clock screen.
class ClockModeSettingPanel : public PanelOf<ClockModeSettingPanelData> {
 private:
  void OnInit() override;
  void OnConfirmButtonClick();
  void OnCancelButtonClick();

  Part<Dropdown> Dropdown_BgmSelection{this, "Dropdown_BgmSelection"};
  // The toggles' nodes need a ModeToggle, from which confirming reads the chosen page.
  Part<ToggleGroup> ToggleGroup_PatternSelection{this, "ToggleGroup_PatternSelection"};
  Part<ToggleGroup> ToggleGroup_TimeFormat{this, "ToggleGroup_TimeFormat"};
  Part<Toggle> Toggle_DisplaySecond{this, "Toggle_DisplaySecond"};
  // The option texts of this list and the next three are parsed on confirming, so they must begin
  // with a number: minutes for the spans, a whole count for the cycle.
  Part<Dropdown> Dropdown_AttentionSpanSelection{this, "Dropdown_AttentionSpanSelection"};
  Part<Dropdown> Dropdown_ShortBreakDuration{this, "Dropdown_ShortBreakDuration"};
  Part<Dropdown> Dropdown_LongBreakDuration{this, "Dropdown_LongBreakDuration"};
  Part<Dropdown> Dropdown_PomodoroCycle{this, "Dropdown_PomodoroCycle"};
  Part<Button> CancelButton{this, "CancelButton"};
  Part<Button> ConfirmButton{this, "ConfirmButton"};
};

}  // namespace QuilloryUI
