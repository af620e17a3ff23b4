/*
 * Counts completed focus spans and picks the length that fits the state.
 */
#include "clock/pomodoro_data.h"

#include "engine/core/log.h"

using enum PomodoroModeState;

void PomodoroData::CompleteFocus(const ClockModeSettingData& settings) {
  state = FocusComplete;
  // With a cycle of 4, counts 1 to 3 return here; the fourth wraps to 0, which DueRest() reads as
  // a long rest.
  if (++cycleCount < settings.pomodoroCycle) return;
  Log::Info("{}/{}", cycleCount, settings.pomodoroCycle);
  cycleCount = 0;
}

int PomodoroData::SpanSeconds(const ClockModeSettingData& settings) const {
  const PomodoroModeState span = state == FocusComplete ? DueRest() : state;
  return span == LongRest    ? settings.longBreakDuration
         : span == ShortRest ? settings.shortBreakDuration
                             : settings.attentionSpan;
}
