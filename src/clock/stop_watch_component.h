#pragma once

#include "clock/clock_page.h"

enum class StopWatchModeState { Leisure = 0, Timing = 1, Pause = 2 };

struct StopWatchModeData {
  StopWatchModeState state = StopWatchModeState::Leisure;
};

namespace QuilloryUI {

/// The stopwatch page. Whenever it is reset, its whole seconds go to the day's total.
///
/// Attributes: the icons `isTimingSprite` and `isPauseSprite`.
class StopWatchComponent : public TimerPage {
 public:
  void Init() override;
  void Refresh() override { SwitchToLeisureMode(); }
  void Configure(const Attributes& attributes) override;

 private:
  PlayerFocusData& Today() const override;
  void OnStartButtonClick();
  void OnEndButtonClick();
  void SwitchToLeisureMode();
  void SwitchToTimingMode();
  void SwitchToPauseMode();
  void Enter(StopWatchModeState state);

  Part<StopWatch> stopWatch_{this, "StopWatch"};
  Part<Button> Button_Start{this, "Button_Start"};
  Sprite isTimingSprite;
  Sprite isPauseSprite;
};

}  // namespace QuilloryUI
