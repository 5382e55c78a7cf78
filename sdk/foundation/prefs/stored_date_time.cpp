/*
 * Converts date-times to and from a 64-bit tick count tagged with its kind, and to and from that
 * number's decimal text. Both directions pass through Unix milliseconds, so any finer ticks in a
 * stored value are dropped on reading. Encoding resolves a local time to UTC with the clock's
 * offset, and decoding applies the offset the clock gives for that instant; after a change of zone
 * the same instant therefore reads back with a different wall time.
 */
#include "sdk/foundation/prefs/stored_date_time.h"

#include <charconv>

#include "engine/time/clock.h"

namespace VelmorFoundation {
namespace {

constexpr std::int64_t kTicksPerMs = 10'000;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000;
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000;
// Equal to 2^62, one more than the largest value the 62 tick bits can hold; adding it wraps a
// negative count into range.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
// 0001-01-01 in Unix milliseconds.
constexpr std::int64_t kYearOneUnixMs = -62'135'596'800'000;

// Rounds down where plain division cuts towards zero: -1 / 10,000 gives -1 here, so ticks before
// year one fall into the earlier millisecond.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t TicksFromUnixMillis(std::int64_t unix_ms) {
  return (unix_ms - kYearOneUnixMs) * kTicksPerMs;
}
std::int64_t UnixMillisFromTicks(std::int64_t ticks) {
  return FloorDiv(ticks, kTicksPerMs) + kYearOneUnixMs;
}

}  // namespace

std::int64_t ToUnixMillis(const engine::DateTime& value, const engine::Clock& clock) {
  if (!value.is_local) return engine::UnixMillisFromDateTime(value, 0);
  // The zone's offset is known for an instant, not a wall time: guess, then correct once
  // (enough for daylight-saving shifts).
  const std::int64_t guess = engine::UnixMillisFromDateTime(value, 0);
  const int first = clock.UtcOffsetMinutes(guess);
  std::int64_t utc = engine::UnixMillisFromDateTime(value, first);
  const int second = clock.UtcOffsetMinutes(utc);
  // Say the offset goes from 60 to 120 minutes at 01:00 UTC. Wall time 01:30 is first looked up as
  // 01:30 UTC and gets 120, giving 23:30 UTC the day before; the offset there is 60, so the result
  // is corrected to 00:30 UTC.
  if (second != first) utc = engine::UnixMillisFromDateTime(value, second);
  return utc;
}

std::int64_t DateTimeToBinary(const engine::DateTime& value, const engine::Clock& clock) {
  std::int64_t ticks = TicksFromUnixMillis(ToUnixMillis(value, clock));
  if (!value.is_local)
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kUtcFlag);
  // A local time just after year one can be before it in UTC: wrap into the tick range.
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalFlag);
}

std::optional<engine::DateTime> DateTimeFromBinary(std::int64_t data, const engine::Clock& clock) {
  const auto bits = static_cast<std::uint64_t>(data);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalFlag) != 0) {
    // Undoes the wrap made when encoding: a count within one day of the ceiling stands for a
    // negative one. Valid dates cannot be mistaken for it, since kMaxTicks is about 3.16e18 and
    // the ceiling about 4.61e18.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    if (ticks > kMaxTicks) return std::nullopt;
    const std::int64_t utc = UnixMillisFromTicks(ticks);
    return engine::DateTimeFromUnixMillis(utc, clock.UtcOffsetMinutes(utc), true);
  }
  if (ticks > kMaxTicks) return std::nullopt;
  const std::int64_t ms = UnixMillisFromTicks(ticks);
  if ((bits & kUtcFlag) != 0) return engine::DateTimeFromUnixMillis(ms, 0, false);
  // Unspecified kind: a wall time of no zone, taken as local as written.
  return engine::DateTimeFromUnixMillis(ms, 0, true);
}

std::string FormatStoredDateTime(const engine::DateTime& value, const engine::Clock& clock) {
  return std::to_string(DateTimeToBinary(value, clock));
}

std::optional<engine::DateTime> ParseStoredDateTime(std::string_view text,
                                                    const engine::Clock& clock) {
  std::int64_t data = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, data);
  // from_chars stops at the first character that does not fit, so "12x" parses as 12 but leaves
  // ptr short of the end and is rejected. A number beyond 64 bits is reported through ec.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return DateTimeFromBinary(data, clock);
}

}  // namespace VelmorFoundation
