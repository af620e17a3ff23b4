/*
 * Shows the saved clock settings in the dialog's widgets and writes them back on confirming.
 * OnInit fills the widgets from the player's data, and nothing there changes until the confirm
 * button rebuilds the whole settings record from what the widgets show. The open clock screen is
 * then told to apply it, and the data is saved. Cancelling just closes the dialog.
 */
#include "clock/clock_mode_setting_panel.h"

#include "clock/clock_mode_panel.h"
#include "clock/setting_widgets.h"
#include "engine/core/log.h"
#include "foundation/event_track_manager.h"
#include "foundation/level_queries.h"
#include "foundation/player_data_manager.h"
#include "ui/node_utility.h"

namespace QuilloryUI {
namespace {

// Returns the live record in the player's data, so assigning to it changes the settings at once,
// before the save.
ClockModeSettingData& Settings() { return PlayerDataManager::playerGameData().clockModeSettingData; }

/// An option that the layout no longer has means the first, which is the usual one.
void ShowOption(Dropdown& dropdown, int index) {
  // A saved index of 5 in a list of 4 options shows option 0. The signed size keeps the comparison
  // free of sign conversion.
  dropdown.SetValue(index < std::ssize(dropdown.Options()) ? index : 0);
}

/// Of an option such as "25mins".
int SecondsOf(const Dropdown& dropdown) { return static_cast<int>(std::stod(dropdown.SelectedText()) * 60); }

// The result is dereferenced unchecked, so the group must have a toggle that is on.
const Toggle& ChosenIn(const ToggleGroup& group) { return *Utility::GetFirstActiveToggleInToggleGroup(group); }

}  // namespace

void ClockModeSettingPanel::OnInit() {
  const ClockModeSettingData& saved = Settings();
  Dropdown_BgmSelection->SetValue(saved.selectedBgmId);
  ToggleGroup_PatternSelection->Toggles().at(saved.selectedModeId)->SetIsOn(true);
  ToggleGroup_TimeFormat->Toggles().at(saved.timeFormatId)->SetIsOn(true);
  Toggle_DisplaySecond->SetIsOn(saved.displaySeconds);
  ShowOption(*Dropdown_AttentionSpanSelection, saved.attentionSpanDropdownValue);
  ShowOption(*Dropdown_ShortBreakDuration, saved.shortBreakSpanDropdownValue);
  ShowOption(*Dropdown_LongBreakDuration, saved.longBreakSpanDropdownValue);
  ShowOption(*Dropdown_PomodoroCycle, saved.pomodoroCycleDropdownValue);
  CancelButton->onClick.Register(this, [this] { OnCancelButtonClick(); });
  ConfirmButton->onClick.Register(this, [this] { OnConfirmButtonClick(); });
}

void ClockModeSettingPanel::OnCancelButtonClick() {
  CloseSelf();
  Log::Info("Cancel");
}

void ClockModeSettingPanel::OnConfirmButtonClick() {
  // Kept from before the assignment below, which overwrites it, to tell later whether the page
  // changed.
  const int originalClockMode = Settings().selectedModeId;
  const Node& page = ChosenIn(*ToggleGroup_PatternSelection).GetNode();
  // Replaces the record as a whole, so a field not named here would return to its default. Both
  // the option index, for showing the choice again, and the parsed value, for timing, are stored.
  // OnInit looks toggles up by the sibling indexes saved here, so the toggles' order in the layout
  // must match their group's list.
  Settings() = {
      .selectedClockMode = page.GetComponent<ModeToggle>()->ClockModeEnum(),
      .selectedBgmId = Dropdown_BgmSelection->Value(),
      .selectedModeId = page.SiblingIndex(),
      .timeFormatId = ChosenIn(*ToggleGroup_TimeFormat).GetNode().SiblingIndex(),
      .displaySeconds = Toggle_DisplaySecond->IsOn(),
      .attentionSpanDropdownValue = Dropdown_AttentionSpanSelection->Value(),
      .shortBreakSpanDropdownValue = Dropdown_ShortBreakDuration->Value(),
      .longBreakSpanDropdownValue = Dropdown_LongBreakDuration->Value(),
      .pomodoroCycleDropdownValue = Dropdown_PomodoroCycle->Value(),
      .attentionSpan = SecondsOf(*Dropdown_AttentionSpanSelection),
      .shortBreakDuration = SecondsOf(*Dropdown_ShortBreakDuration),
      .longBreakDuration = SecondsOf(*Dropdown_LongBreakDuration),
      .pomodoroCycle = std::stoi(Dropdown_PomodoroCycle->SelectedText()),
  };
  Log::Info("TimeModeSettingData.Instance.timeFormatId: {}", Settings().timeFormatId);
  // Comes after the assignment because ChangeMode reads the stored settings. There may be no clock
  // screen to tell.
  if (auto* clock = Panels::Get<ClockModePanel>()) clock->ChangeMode();
  PlayerDataManager::Save();
  if (Settings().selectedModeId != originalClockMode) {
    EventTrackManager::AddEventTrack("EventUpdateClockMode", {{"new_mode", NameOf(Settings().selectedClockMode)}});
  }
  CloseSelf();
}

}  // namespace QuilloryUI
