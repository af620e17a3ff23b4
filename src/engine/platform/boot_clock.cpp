#include "engine/platform/boot_clock.h"

#include <time.h>

BootClock::time_point BootClock::now() noexcept {
#ifdef CLOCK_BOOTTIME
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
#else
  // Where there is no such clock, the steady one is the best there is.
  return time_point(std::chrono::steady_clock::now().time_since_epoch());
#endif
}
