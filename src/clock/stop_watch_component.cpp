/*
 * Drives the stopwatch page between leisure, timing and pause. The button handlers lead to the
 * three switches, each of which goes through Enter() to bring the stored state, the running watch
 * and the total's visibility into line. Returning to leisure is what credits the time to the day.
 */
#include "clock/stop_watch_component.h"

#include "engine/core/log.h"
#include "engine/core/run_state.h"
#include "foundation/player_data_manager.h"

namespace QuilloryUI {

using enum StopWatchModeState;

void StopWatchComponent::Configure(const Attributes& attributes) {
  attributes.Read("isTimingSprite", isTimingSprite);
  attributes.Read("isPauseSprite", isPauseSprite);
}

void StopWatchComponent::Init() {
  Button_Start->onClick.Register(this, [this] { OnStartButtonClick(); });
  Button_Pause->onClick.Register(this, [this] { SwitchToPauseMode(); });
  Button_Continue->onClick.Register(this, [this] { SwitchToTimingMode(); });
  Button_End->onClick.Register(this, [this] { OnEndButtonClick(); });
  OpenSettingsOn(UILayer::PopUp);
}

PlayerFocusData& StopWatchComponent::Today() const { return PlayerDataManager::playerGameData().stopwatchTimeData; }

void StopWatchComponent::OnStartButtonClick() {
  // Switching is shared with the continue button, so the start event is sent here, once per
  // session.
  SwitchToTimingMode();
  Track("EventStartClockSession", "stopwatch", {{"target_time", -1}});
}

void StopWatchComponent::OnEndButtonClick() {
  // Sent before the switch to leisure, which sets the watch back.
  Track("EventEndClockSession", "stopwatch",
        {{"time_length", static_cast<float>(stopWatch_->time)}, {"total_focus_time", Today().focusTimeLength}});
  SwitchToLeisureMode();
}

void StopWatchComponent::SwitchToLeisureMode() {
  // Must come before ResetTime(), or the session's time would be lost. Saving follows at once, so
  // the credited time is kept.
  Today().focusTimeLength += static_cast<float>(stopWatch_->WholeSeconds());
  PlayerDataManager::Save();
  stopWatch_->ResetTime();
  Enter(Leisure);
  ShowLabel(nullptr, "");
  ShowOnly({Button_Start});
}

void StopWatchComponent::SwitchToTimingMode() {
  Enter(Timing);
  ShowLabel(isTimingSprite, "计时中");
  ShowOnly({Button_Pause});
  Log::Info("SwitchToTimingMode");
}

void StopWatchComponent::SwitchToPauseMode() {
  Enter(Pause);
  ShowLabel(isPauseSprite, "已暂停");
  ShowOnly({Button_End, Button_Continue});
  // A pause saves the player's data, but the session's time is not added to the total until it
  // ends.
  PlayerDataManager::Save();
}

// The watch runs in Timing alone, and the day's total is shown in Leisure alone.
void StopWatchComponent::Enter(StopWatchModeState state) {
  RunState<StopWatchModeData>().state = state;
  stopWatch_->activateTiming = state == Timing;
  ShowTotal(state == Leisure);
}

}  // namespace QuilloryUI
