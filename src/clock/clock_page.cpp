/*
 * Holds what the clock's pages share. Opening a page activates its node and refreshes it from the
 * saved settings. Pages that time sessions also get helpers here for their state label, their
 * buttons and the day's total, which is drawn again on every update.
 */
#include "clock/clock_page.h"

#include <fmt/core.h>

#include "clock/clock_mode_setting_panel.h"
#include "foundation/event_track_manager.h"
#include "foundation/player_data_manager.h"

namespace QuilloryUI {

void ClockPage::Open() {
  GetNode().SetActive(true);
  Refresh();
}

ClockModeSettingData& ClockPage::Settings() { return PlayerDataManager::playerGameData().clockModeSettingData; }

void ClockPage::OpenSettingsOn(UILayer layer) {
  Button_Setting->onClick.Register(this, [layer] { Panels::Open<ClockModeSettingPanel>(layer); });
}

void ClockModeComponent::Refresh() {
  currentTime_->SetTimeFormat(Settings().timeFormatId == 0 ? "12" : "24");
  currentTime_->SetDisplaySecond(Settings().displaySeconds);
}

void TimerPage::ShowLabel(Sprite icon, std::string text) {
  // Tests the icon before the next line moves it away.
  Image_State->GetNode().SetActive(icon != nullptr);
  Image_State->SetSprite(std::move(icon));
  txtState->SetText(std::move(text));
}

void TimerPage::ShowOnly(std::initializer_list<Button*> buttons) {
  // Hides the whole group first, so a caller names just the buttons its state needs and none
  // linger from the state before.
  for (Node* button : CanvasGroup_ButtonsGroup->Children()) button->SetActive(false);
  for (Button* button : buttons) button->GetNode().SetActive(true);
}

void TimerPage::ShowTotal(bool show) {
  showsTotal_ = show;
  ShowCumulativeTodayText();
}

void TimerPage::ShowCumulativeTodayText() {
  // A total of zero stays hidden even where the page asks for it.
  Text_CumulativeToday->GetNode().SetActive(showsTotal_ && Today().focusTimeLength > 0);
  // Fractions are cut off before the split: 3725.8 becomes 3725, shown as 1 hour, 2 minutes and 5
  // seconds. Below 3600 the hours are left out, so 754 reads 12 minutes and 34 seconds.
  const auto seconds = static_cast<int>(Today().focusTimeLength);
  Text_CumulativeToday->SetText(
      seconds >= 3600 ? fmt::format("今日累计: {} 小时 {} 分钟 {} 秒", seconds / 3600, seconds / 60 % 60, seconds % 60)
                      : fmt::format("今日累计: {} 分钟 {} 秒", seconds / 60, seconds % 60));
}

void TimerPage::Track(const char* eventName, const char* mode, const JsonObject& more) {
  JsonObject properties{{"mode", mode}, {"level_id", EventTrackManager::SelectedLevelText()}};
  // Appends the event's own properties after the two that these events share.
  properties.insert(properties.end(), more.begin(), more.end());
  EventTrackManager::AddEventTrack(eventName, properties);
}

}  // namespace QuilloryUI
