/*
 * Holds the run's clock, which `Advance` moves once a frame by the seconds it is given. Two sums
 * run side by side, one of capped steps and one of real ones, and the getters only read them.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <optional>

#include "engine/core/run_state.h"

namespace Time {
namespace {

constexpr double kLongestDelta = 1.0 / 3;

struct Clock {
  float delta = 0;
  double unscaledDelta = 0;
  double elapsed = 0;
  double unscaledElapsed = 0;
  std::int64_t frames = 0;
  std::optional<Date> date;
  Event<> everyFrame;
};

}  // namespace

float Delta() { return RunState<Clock>().delta; }
double UnscaledDelta() { return RunState<Clock>().unscaledDelta; }
double Elapsed() { return RunState<Clock>().elapsed; }
double UnscaledElapsed() { return RunState<Clock>().unscaledElapsed; }
std::int64_t FrameCount() { return RunState<Clock>().frames; }
// A date that was set wins; without one this follows the system's clock even between frames.
Date Now() { return RunState<Clock>().date.value_or(std::chrono::system_clock::now()); }
std::int64_t UnixMilliseconds() { return Now().time_since_epoch() / std::chrono::milliseconds(1); }
void SetDate(Date date) { RunState<Clock>().date = date; }
Event<>& EveryFrame() { return RunState<Clock>().everyFrame; }

void Advance(double seconds) {
  Clock& clock = RunState<Clock>();
  // A stall of 5 seconds adds a third of a second to `elapsed` but all 5 to `unscaledElapsed` and
  // to a date that was set.
  clock.delta = static_cast<float>(std::min(seconds, kLongestDelta));
  clock.unscaledDelta = seconds;
  clock.elapsed += clock.delta;
  clock.unscaledElapsed += seconds;
  ++clock.frames;
  if (clock.date) *clock.date += std::chrono::round<Date::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace Time
