/*
 * Supports the toggles of the settings dialog: one recolours its label, one carries the page it
 * stands for, and the group's component switches between the pages' settings. They react to the
 * toggles' change events.
 */
#include "clock/setting_widgets.h"

#include <utility>

#include "engine/scene/attributes.h"
#include "ui/node_utility.h"

namespace {
// Throws if the toggle has no text beneath it.
Text* LabelOf(const Toggle& toggle) { return toggle.GetNode().GetComponentsInChildren<Text>(true).at(0); }
}  // namespace

void ClickLabelColorChangeToggle::Configure(const Attributes& attributes) {
  attributes.Read("selectedTextColor", selectedTextColor);
}

void ClickLabelColorChangeToggle::Awake() {
  toggleLabelText = LabelOf(*toggle);
  // Taken before Start() paints for the first time, as the label might then already wear the
  // selected colour.
  originTextColor = toggleLabelText->GetColor();
  toggle->onValueChanged.Register(this, [this](bool) { Paint(); });
}

void ModeToggle::Configure(const Attributes& attributes) {
  attributes.Read("clockModeEnum", clockModeEnum, {"Clock", "Pomodoro", "StopWatch"});
}

void PatternSelection::Init() {
  // Keeps a second call from registering the handlers twice, since Awake() calls this too.
  if (std::exchange(isInited, true)) return;
  for (Toggle* toggle : toggleGroup->Toggles())
    toggle->onValueChanged.Register(this, [this](bool isOn) { ChangeSettingMode(isOn); });
}

void PatternSelection::ChangeSettingMode(bool isOn) {
  constexpr std::pair<const char*, const char*> kGroupOfLabel[] = {
      {"时钟", "ClockModeSettings"}, {"番茄钟", "PomodoroModeSettings"}, {"正计时", "StopWatchModeSettings"}};
  // Changing pages also reports the toggle that goes off; the one that comes on does the work.
  if (!isOn) return;
  const Toggle* chosen = Utility::GetFirstActiveToggleInToggleGroup(*toggleGroup);
  // Matches by the label's text, so a renamed label must be changed in the table too. With no
  // toggle on, the three groups are hidden.
  for (const auto& [label, group] : kGroupOfLabel)
    FindPart<Node>(*GetNode().Parent(), group).SetActive(chosen && LabelOf(*chosen)->GetText() == label);
}
