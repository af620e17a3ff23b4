#pragma once

#include <chrono>

/// A steady clock that goes on counting while the machine is suspended, so that the first frame after a sleep is as
/// long as the sleep was and timers that count real time lose none of it. The plain steady clock stops meanwhile.
struct BootClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<BootClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept;
};
