/*
 * Each frame the clock formats the local time with a format string built beforehand, while the
 * countdown and the stopwatch add up unscaled frame time behind a running flag. A change to the
 * clock's two flags shows only once UpdateTimeModeFormat has rebuilt that string.
 */
#include "clock/time_displays.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/attributes.h"

void CurrentTime::Configure(const Attributes& attributes) {
  attributes.Read("shouldDisplaySecond", shouldDisplaySecond);
  attributes.Read("useTwelveHourFormat", useTwelveHourFormat);
}

void CurrentTime::SetTimeFormat(std::string_view format) {
  useTwelveHourFormat = format == "12";
  UpdateTimeModeFormat();
}

void CurrentTime::SetDisplaySecond(bool display) {
  constexpr Vec3 kScaleWithSeconds{0.8f, 0.8f, 1};
  shouldDisplaySecond = display;
  GetNode().SetLocalScale(display ? kScaleWithSeconds : Vec3(1));
  UpdateTimeModeFormat();
}

void CurrentTime::UpdateTimeModeFormat() {
  timeFormat = std::string(useTwelveHourFormat ? "{:%I" : "{:%H") + (shouldDisplaySecond ? ":%M:%S}" : ":%M}");
}

void CurrentTime::Update() { timeText->SetText(fmt::format(fmt::runtime(timeFormat), fmt::localtime(Time::Now()))); }

void CountDown::SetTimingDuration(double seconds) {
  timingDuration = timing = seconds;
  SetCountdownText(timing);
}

void CountDown::SetCountdownText(double seconds) {
  // Fractions are cut off and minutes do not wrap into hours: 3700.9 seconds reads 61:40.
  const auto whole = static_cast<int>(std::max(seconds, 0.0));
  countDownText->SetText(fmt::format("{:02}:{:02}", whole / 60, whole % 60));
}

void CountDown::Update() {
  if (!isCountingDown) return;
  timing = std::max(timing - Time::UnscaledDelta(), 0.0);
  SetCountdownText(timing);
  if (timing > 0) return;
  // Cleared before the event, so that a handler can start the countdown again without having its
  // flag overwritten.
  isCountingDown = false;
  CountDownEnd.Raise();
}

void StopWatch::ResetTime() {
  time = 0;
  activateTiming = false;
  Show();
}

// Rounds to milliseconds before dividing: a sum of 0.9999 becomes 1000 ms and counts as 1, where a
// plain cast would give 0.
int StopWatch::WholeSeconds() const { return static_cast<int>(std::llround(time * 1000) / 1000); }

void StopWatch::Update() {
  if (!activateTiming) return;
  time += Time::UnscaledDelta();
  Show();
}

void StopWatch::Show() {
  const int seconds = WholeSeconds();
  timingText->SetText(fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60));
}
