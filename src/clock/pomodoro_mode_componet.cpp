/*
 * Drives the pomodoro page as a state machine over a countdown. Focus can be paused, resumed or
 * ended; when it runs out, the due rest is offered, and after the rest the page is idle again.
 * State and count live in RunState, outside the page. Offer() prepares the waiting states, and it
 * relies on the state being set beforehand, because the span's length follows from it.
 */
#include "clock/pomodoro_mode_componet.h"

#include "engine/core/run_state.h"
#include "foundation/player_data_manager.h"

namespace QuilloryUI {
namespace {

using enum PomodoroModeState;

PomodoroData& Cycle() { return RunState<PomodoroData>(); }

// Names the session after the present state, so it must be asked after a start has set the state
// and before an end changes it.
const char* SessionName() {
  return Cycle().state == LongRest ? "long_rest" : Cycle().state == ShortRest ? "short_rest" : "pomodoro";
}

}  // namespace

void PomodoroModeComponet::Configure(const Attributes& attributes) {
  attributes.Read("focusLabelSprite", focusLabelSprite);
  attributes.Read("focusingLabelSprite", focusingLabelSprite);
  attributes.Read("breakLabelSprite", breakLabelSprite);
  attributes.Read("longBreakLabelSprite", longBreakLabelSprite);
}

void PomodoroModeComponet::Init() {
  Countdown->CountDownEnd.Register(this, [this] { OnCountDownEnd(); });
  Button_StartFocus->onClick.Register(this, [this] { OnStartFocusButtonClick(); });
  Button_TakeBreak->onClick.Register(this, [this] { OnTakeBreakButtonClick(); });
  Button_Pause->onClick.Register(this, [this] { SwitchToPauseState(); });
  Button_Continue->onClick.Register(this, [this] { SwitchToFocusState(); });
  Button_End->onClick.Register(this, [this] { SwitchToIdleState(); });
  OpenSettingsOn(UILayer::PopUp);
}

PlayerFocusData& PomodoroModeComponet::Today() const { return PlayerDataManager::playerGameData().pomodoroTimeData; }

void PomodoroModeComponet::OnStartFocusButtonClick() {
  SwitchToFocusState();
  Track("EventStartClockSession", SessionName(), {{"target_time", Countdown->GetTimingDuration()}});
}

void PomodoroModeComponet::OnTakeBreakButtonClick() {
  // Switching first makes the event carry the name of the rest rather than "pomodoro".
  SwitchToRestState();
  Track("EventStartClockSession", SessionName(), {{"target_time", Countdown->GetTimingDuration()}});
}

void PomodoroModeComponet::OnCountDownEnd() {
  const bool wasFocus = Cycle().state == Focus;
  // Added before the event is sent, so the reported total includes this span.
  if (wasFocus) Today().focusTimeLength += Countdown->GetTimingDuration();
  // Sent before the switch below, which changes the state and loads the next span's duration into
  // the countdown.
  Track("EventEndClockSession", SessionName(),
        {{"time_length", Countdown->GetTimingDuration()}, {"total_focus_time", Today().focusTimeLength}});
  wasFocus ? SwitchToFouseCompleteState() : SwitchToIdleState();
}

void PomodoroModeComponet::SwitchToIdleState() {
  // Leaves the cycle count alone: ending a paused focus span loses that span but not the ones
  // completed before it.
  Cycle().state = Idle;
  ShowLabel(focusLabelSprite, "专注");
  Offer(*Button_StartFocus);
}

// Serves both a new start and the continue button. The start event is sent by the start button's
// handler, so resuming does not report a second session.
void PomodoroModeComponet::SwitchToFocusState() {
  Cycle().state = Focus;
  ShowLabel(focusingLabelSprite, "专注中");
  Countdown->StartCountDown();
  ShowOnly({Button_Pause});
  ShowTotal(false);
}

void PomodoroModeComponet::SwitchToPauseState() {
  Cycle().state = Pause;
  Countdown->PauseCountDown();
  ShowOnly({Button_End, Button_Continue});
  PlayerDataManager::Save();
}

void PomodoroModeComponet::SwitchToFouseCompleteState() {
  // Must come before DueRest(), which decides by the updated count.
  Cycle().CompleteFocus(Settings());
  Cycle().DueRest() == LongRest ? ShowLabel(longBreakLabelSprite, "长休息") : ShowLabel(breakLabelSprite, "小憩");
  Offer(*Button_TakeBreak);
}

void PomodoroModeComponet::SwitchToRestState() {
  Cycle().state = Cycle().DueRest();
  Countdown->StartCountDown();
  // A rest can be ended early but not paused.
  ShowOnly({Button_End});
}

void PomodoroModeComponet::Offer(Button& button) {
  Countdown->PauseCountDown();
  // Idle yields the focus span here, and a completed focus yields the rest that is due.
  Countdown->SetTimingDuration(Cycle().SpanSeconds(Settings()));
  ShowOnly({&button});
  ShowTotal(true);
  PlayerDataManager::Save();
}

}  // namespace QuilloryUI
