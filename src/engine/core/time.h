#pragma once

#include <chrono>
#include <cstdint>

#include "engine/core/event.h"

/// The game's time. It moves only when the engine steps, so a test can play an hour in a moment.
namespace Time {

using Date = std::chrono::system_clock::time_point;

/// Seconds that this frame moves animations on. A stall counts as a third of a second at most.
float Delta();
/// Seconds that really passed since the previous frame, however many.
double UnscaledDelta();
/// The sum of `Delta` over the run.
double Elapsed();
/// The sum of `UnscaledDelta` over the run.
double UnscaledElapsed();
std::int64_t FrameCount();

/// The system's date and time, unless `SetDate` has replaced them.
Date Now();
std::int64_t UnixMilliseconds();
/// From here on the date moves with the frames instead of the system's clock.
void SetDate(Date date);

/// The per-frame hook, raised after the components' `Update`.
Event<>& EveryFrame();

/// Begins a frame. For the frame loop.
void Advance(double seconds);

}  // namespace Time
