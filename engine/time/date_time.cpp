/*
 * Converts between Unix milliseconds and calendar fields, and prints those fields as ISO 8601
 * text. Both directions go through a day number counted from 1970-01-01 and shift by the caller's
 * UTC offset: added on the way to fields, subtracted on the way back. No time zone is looked up,
 * so the caller must pass the offset that belongs to the instant.
 */
#include "engine/time/date_time.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/saturating.h"

namespace engine {
namespace {

constexpr std::int64_t kMillisPerDay = 86'400'000;

// Rounds down where C++ division rounds towards zero, so the last millisecond of 1969 (-1) falls
// in day -1, not day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Counts years from 1 March inside 400-year eras of 146097 days, which puts the leap day at a
// year's end. Day 0 becomes 719468: era 4, yoe 369, doy 306, mp 10, so 1 January, and the year
// goes up by one to 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::int64_t DaysFromCivil(int year, int month, int day) {
  // January and February belong to the previous March-based year: 1970-01-01 gives y 1969, mp 10,
  // doy 306 and a result of 0.
  const std::int64_t y = std::int64_t{year} - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = month > 2 ? month - 3 : month + 9;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime DateTimeFromUnixMillis(std::int64_t unix_ms, int utc_offset_minutes, bool is_local) {
  // Any stored count may arrive here: the shift saturates, and the time of day comes from the
  // remainder, since days * kMillisPerDay leaves the 64-bit range at the far ends.
  const std::int64_t shifted = SaturatingAdd(unix_ms, std::int64_t{utc_offset_minutes} * 60'000);
  const std::int64_t days = FloorDiv(shifted, kMillisPerDay);
  std::int64_t ms_of_day = shifted % kMillisPerDay;
  // A remainder of -1 becomes 86'399'999, which is 23:59:59.999 of the day FloorDiv chose.
  if (ms_of_day < 0) ms_of_day += kMillisPerDay;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(ms_of_day / 3'600'000);
  ms_of_day %= 3'600'000;
  dt.minute = static_cast<int>(ms_of_day / 60'000);
  ms_of_day %= 60'000;
  dt.second = static_cast<int>(ms_of_day / 1000);
  dt.millisecond = static_cast<int>(ms_of_day % 1000);
  dt.is_local = is_local;
  return dt;
}

std::int64_t UnixMillisFromDateTime(const DateTime& dt, int utc_offset_minutes) {
  const std::int64_t days = DaysFromCivil(dt.year, dt.month, dt.day);
  std::int64_t day_ms = 0;
  if (__builtin_mul_overflow(days, kMillisPerDay, &day_ms)) {
    return days < 0 ? std::numeric_limits<std::int64_t>::min()
                    : std::numeric_limits<std::int64_t>::max();
  }
  const std::int64_t time_of_day =
      dt.hour * 3'600'000LL + dt.minute * 60'000LL + dt.second * 1000LL + dt.millisecond;
  return SaturatingSub(SaturatingAdd(day_ms, time_of_day),
                       std::int64_t{utc_offset_minutes} * 60'000);
}

std::string FormatIso8601(const DateTime& dt, int utc_offset_minutes) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", dt.year, dt.month,
                        dt.day, dt.hour, dt.minute, dt.second, dt.millisecond);
  std::string out(buf, static_cast<std::size_t>(n));
  if (!dt.is_local) return out + "Z";
  const int off = std::abs(utc_offset_minutes);
  // The sign is printed apart from the absolute value, since -30 minutes has 0 hours and would
  // lose its minus there; it prints as -00:30.
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", utc_offset_minutes < 0 ? '-' : '+', off / 60,
                off % 60);
  return out + buf;
}

}  // namespace engine
