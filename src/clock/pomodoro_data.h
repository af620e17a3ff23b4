#pragma once

#include "foundation/player_game_data.h"

enum class PomodoroModeState { Idle = 0, Focus = 1, Pause = 2, FocusComplete = 3, LongRest = 4, ShortRest = 5 };

/// Where the pomodoro stands in its cycle: focus spans with short rests between them, and a long rest after the last.
struct PomodoroData {
  /// Counts a span that has run out. The long rest that ends a cycle starts the count afresh.
  void CompleteFocus(const ClockModeSettingData& settings);
  /// After a completed span: `ShortRest` or `LongRest`.
  PomodoroModeState DueRest() const {
    return cycleCount == 0 ? PomodoroModeState::LongRest : PomodoroModeState::ShortRest;
  }
  /// The length of the focus span or of the rest that the present state is about.
  int SpanSeconds(const ClockModeSettingData& settings) const;

  PomodoroModeState state = PomodoroModeState::Idle;
  /// Focus spans since the last long rest.
  int cycleCount = 0;
};
