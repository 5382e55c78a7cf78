/*
 * Reads the device's monotonic and system clocks and asks the C library for the local zone's
 * offset.
 */
#include "engine/time/clock.h"

#include <ctime>

namespace engine {

double SystemClock::RealSecondsSinceStartup() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

std::int64_t SystemClock::UnixMillis() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int SystemClock::UtcOffsetMinutes(std::int64_t unix_ms) const {
  const std::time_t seconds = static_cast<std::time_t>(unix_ms / 1000);
  // Zeroed first, so a failed localtime_r leaves tm_gmtoff at 0 and the offset reads as UTC.
  std::tm local{};
  localtime_r(&seconds, &local);
  return static_cast<int>(local.tm_gmtoff / 60);
}

}  // namespace engine
