#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time of day, either in UTC or in the device's local time zone.
struct DateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  bool is_local = false;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Civil-calendar conversions (proleptic Gregorian), exact for any 64-bit millisecond count.
DateTime DateTimeFromUnixMillis(std::int64_t unix_ms, int utc_offset_minutes, bool is_local);
std::int64_t UnixMillisFromDateTime(const DateTime& dt, int utc_offset_minutes);
std::int64_t DaysFromCivil(int year, int month, int day);
// "2026-12-29T22:47:57.000Z" for UTC, "...+01:00" for local.
std::string FormatIso8601(const DateTime& dt, int utc_offset_minutes);

}  // namespace engine
