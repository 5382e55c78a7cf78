#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "engine/time/date_time.h"

namespace engine {

// Where real time and the wall clock come from. Injected so tests and headless runs decide.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double RealSecondsSinceStartup() const = 0;
  virtual std::int64_t UnixMillis() const = 0;
  // Offset of local time from UTC at the given instant, in minutes (east positive).
  virtual int UtcOffsetMinutes(std::int64_t unix_ms) const = 0;

  DateTime UtcNow() const { return DateTimeFromUnixMillis(UnixMillis(), 0, false); }
  DateTime LocalNow() const {
    const std::int64_t now = UnixMillis();
    return DateTimeFromUnixMillis(now, UtcOffsetMinutes(now), true);
  }
};

// The device's clocks: a monotonic clock for real time, the system clock and time zone for dates.
class SystemClock final : public Clock {
 public:
  double RealSecondsSinceStartup() const override;
  std::int64_t UnixMillis() const override;
  int UtcOffsetMinutes(std::int64_t unix_ms) const override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// A clock that moves only when told; headless runs advance it by the fixed frame time.
// Readable from other threads (SDK callbacks read the wall clock).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(std::int64_t start_unix_ms = 1'767'225'600'000,  // 2026-01-01T00:00Z
                       int utc_offset_minutes = 0)
      : unix_ms_at_start_(start_unix_ms), utc_offset_minutes_(utc_offset_minutes) {}

  double RealSecondsSinceStartup() const override { return real_seconds_.load(); }
  std::int64_t UnixMillis() const override {
    return unix_ms_at_start_.load() + static_cast<std::int64_t>(real_seconds_.load() * 1000.0);
  }
  int UtcOffsetMinutes(std::int64_t) const override { return utc_offset_minutes_.load(); }

  void Advance(double seconds) { real_seconds_.store(real_seconds_.load() + seconds); }
  // Moves the wall clock without moving real time (a device clock change or a day passing).
  void SetUnixMillis(std::int64_t unix_ms) {
    unix_ms_at_start_.store(unix_ms - static_cast<std::int64_t>(real_seconds_.load() * 1000.0));
  }
  void SetUtcOffsetMinutes(int minutes) { utc_offset_minutes_.store(minutes); }

 private:
  std::atomic<double> real_seconds_{0.0};
  std::atomic<std::int64_t> unix_ms_at_start_;
  std::atomic<int> utc_offset_minutes_;
};

}  // namespace engine
