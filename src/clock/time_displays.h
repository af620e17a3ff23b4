#pragma once

#include <string>

#include "engine/core/event.h"
#include "ui/widgets/monospaced_text.h"

// The three ways in which the clock screen shows a time. They count real seconds in double precision, so that they stay
// right over many hours, and through stalls and a minimised window.

/// The time of day.
///
/// Attributes: `shouldDisplaySecond`, `useTwelveHourFormat`.
class CurrentTime : public Component {
 public:
  /// "12" for twelve hours, anything else for twenty-four.
  void SetTimeFormat(std::string_view format);
  void SetDisplaySecond(bool display);

  void Configure(const Attributes& attributes) override;
  void Awake() override { UpdateTimeModeFormat(); }
  void Update() override;

 private:
  void UpdateTimeModeFormat();

  Part<MonospacedText> timeText{this};
  bool shouldDisplaySecond = false;
  bool useTwelveHourFormat = false;
  std::string timeFormat;
};

class CountDown : public Component {
 public:
  /// Sets the span and what is left of it. It runs on if it was running.
  void SetTimingDuration(double seconds);
  void StartCountDown() { isCountingDown = true; }
  void PauseCountDown() { isCountingDown = false; }
  float GetTimingDuration() const { return static_cast<float>(timingDuration); }
  float GetTimeHasPassed() const { return static_cast<float>(timingDuration - timing); }
  void SetCountdownText(double seconds);

  void Update() override;

  Event<> CountDownEnd;

 private:
  Part<MonospacedText> countDownText{this};
  double timingDuration = 0;
  double timing = 0;
  bool isCountingDown = false;
};

class StopWatch : public Component {
 public:
  void ResetTime();
  /// To the millisecond, so that frames that add up to a second count as one.
  int WholeSeconds() const;

  void Update() override;

  double time = 0;
  bool activateTiming = false;

 private:
  void Show();

  Part<MonospacedText> timingText{this};
};
