#pragma once

#include "clock/clock_page.h"
#include "clock/pomodoro_data.h"

namespace QuilloryUI {

/// The pomodoro page. Only a focus span that runs out adds to the day's total. The cycle outlives the screen.
///
/// Attributes: the icons `focusLabelSprite`, `focusingLabelSprite`, `breakLabelSprite` and `longBreakLabelSprite`.
class PomodoroModeComponet : public TimerPage {
 public:
  void Init() override;
  void Refresh() override { SwitchToIdleState(); }
  void Configure(const Attributes& attributes) override;

 private:
  PlayerFocusData& Today() const override;
  void OnStartFocusButtonClick();
  void OnTakeBreakButtonClick();
  void OnCountDownEnd();

  void SwitchToIdleState();
  void SwitchToFocusState();
  void SwitchToPauseState();
  void SwitchToFouseCompleteState();
  void SwitchToRestState();
  /// Waits at the start of the present state's span for this button.
  void Offer(Button& button);

  Part<CountDown> Countdown{this, "Countdown"};
  Part<Button> Button_StartFocus{this, "Button_StartFocus"};
  Part<Button> Button_TakeBreak{this, "Button_TakeBreak"};
  Sprite focusLabelSprite;
  Sprite focusingLabelSprite;
  Sprite breakLabelSprite;
  Sprite longBreakLabelSprite;
};

}  // namespace QuilloryUI
