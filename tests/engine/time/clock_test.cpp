/*
 * Checks the conversions between Unix milliseconds and calendar fields in both directions, then a
 * clock that moves by hand, with its wall time and its running time tracked apart.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace engine {
namespace {

TEST(DateTime, CivilConversionsRoundTrip) {
  struct Case {
    std::int64_t unix_ms;
    int offset;
    DateTime expected;
  };
  const Case cases[] = {
      {0, 0, {1970, 1, 1, 0, 0, 0, 0, false}},
      {951'782'400'000, 0, {2000, 2, 29, 0, 0, 0, 0, false}},  // leap day
      {1'767'225'599'999, 0, {2025, 12, 31, 23, 59, 59, 999, false}},
      {1'767'225'600'000, -300, {2025, 12, 31, 19, 0, 0, 0, true}},
      {-1, 0, {1969, 12, 31, 23, 59, 59, 999, false}},
      {-62'135'596'800'000, 0, {1, 1, 1, 0, 0, 0, 0, false}},  // 0001-01-01
  };
  for (const Case& c : cases) {
    // Offsets are in minutes: at -300, midnight UTC on 1 January 2026 reads 19:00 on 31 December
    // 2025. Passing the same offset back must give the original milliseconds. One millisecond
    // before the epoch must round down into 1969, not towards zero.
    const DateTime dt = DateTimeFromUnixMillis(c.unix_ms, c.offset, c.expected.is_local);
    EXPECT_EQ(dt, c.expected) << c.unix_ms;
    EXPECT_EQ(UnixMillisFromDateTime(dt, c.offset), c.unix_ms);
  }
  EXPECT_EQ(FormatIso8601({2026, 3, 4, 5, 6, 7, 8, true}, 90), "2026-03-04T05:06:07.008+01:30");
  EXPECT_EQ(FormatIso8601({2026, 3, 4, 5, 6, 7, 8, false}, 0), "2026-03-04T05:06:07.008Z");
}

// Stored times can hold anything; the far ends neither overflow nor wrap around.
TEST(DateTime, EdgesOfTheMillisecondRangeStayInRange) {
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const DateTime first = DateTimeFromUnixMillis(kMin, -720, true);
  EXPECT_EQ(first, DateTimeFromUnixMillis(kMin, 0, true));  // the shift sticks at the limit
  EXPECT_EQ(
      first.hour * 3'600'000 + first.minute * 60'000 + first.second * 1000 + first.millisecond,
      60'424'192);  // INT64_MIN lies at 16:47:04.192 of its day
  // Converted back with offset 0, because the clamped shift left no offset in the fields.
  EXPECT_EQ(UnixMillisFromDateTime(first, 0), kMin);
  const DateTime last = DateTimeFromUnixMillis(kMax, 840, true);
  EXPECT_EQ(last, DateTimeFromUnixMillis(kMax, 0, true));
  EXPECT_EQ(UnixMillisFromDateTime(last, 0), kMax);
  // These years lie far outside the roughly 292 million years that 64-bit milliseconds reach to
  // either side of 1970, so the result is clamped.
  EXPECT_EQ(UnixMillisFromDateTime({std::numeric_limits<int>::max(), 12, 31}, 0), kMax);
  EXPECT_EQ(UnixMillisFromDateTime({std::numeric_limits<int>::min(), 1, 1}, 0), kMin);
}

TEST(ManualClock, MovesOnlyWhenTold) {
  ManualClock clock(1'000'000, 60);
  EXPECT_EQ(clock.UnixMillis(), 1'000'000);
  // Advance moves both times: 1.5 s also adds 1500 ms to the wall clock.
  clock.Advance(1.5);
  EXPECT_DOUBLE_EQ(clock.RealSecondsSinceStartup(), 1.5);
  EXPECT_EQ(clock.UnixMillis(), 1'001'500);
  clock.SetUnixMillis(5'000'000);  // wall clock jumps, real time does not
  EXPECT_EQ(clock.UnixMillis(), 5'000'000);
  EXPECT_DOUBLE_EQ(clock.RealSecondsSinceStartup(), 1.5);
  EXPECT_EQ(clock.LocalNow().hour, 2);  // 01:23 UTC + 60 min
  EXPECT_TRUE(clock.LocalNow().is_local);
  EXPECT_FALSE(clock.UtcNow().is_local);
}

}  // namespace
}  // namespace engine
