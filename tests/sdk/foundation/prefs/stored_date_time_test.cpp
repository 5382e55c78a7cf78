/*
 * Checks the conversion between a date and time and its stored text, a signed 64-bit decimal
 * number. The low 62 bits hold the ticks and the top two bits the kind, with local times kept as
 * UTC ticks. The clock supplies the zone offset in both directions.
 */
#include "sdk/foundation/prefs/stored_date_time.h"

#include <gtest/gtest.h>

#include "engine/time/clock.h"

namespace VelmorFoundation {
namespace {

constexpr std::int64_t kNewYear2026Ms = 1'767'225'600'000;  // 2026-01-01T00:00Z

TEST(StoredDateTime, LocalTimeIsItsUtcTicksWithTheTopBitSet) {
  engine::ManualClock clock(kNewYear2026Ms, /*utc_offset_minutes=*/120);
  const engine::DateTime local = clock.LocalNow();  // 02:00 local
  const std::int64_t data = DateTimeToBinary(local, clock);
  EXPECT_LT(data, 0) << "a local time's stored text is negative";
  // 2026-01-01T00:00Z is 639028224000000000 ticks after 0001-01-01.
  EXPECT_EQ(static_cast<std::uint64_t>(data) & 0x3FFF'FFFF'FFFF'FFFF, 639'028'224'000'000'000u);
  EXPECT_EQ(FormatStoredDateTime(local, clock), std::to_string(data));
  EXPECT_EQ(FormatStoredDateTime(local, clock).front(), '-');
}

TEST(StoredDateTime, RoundTripGivesBackTheSameLocalTime) {
  for (int offset : {0, 60, -300, 330}) {
    // The added 12,345,678 ms make the time 03:25:45.678 UTC, so minutes, seconds and milliseconds
    // are tested too.
    engine::ManualClock clock(kNewYear2026Ms + 12'345'678, offset);
    const engine::DateTime local = clock.LocalNow();
    const auto back = ParseStoredDateTime(FormatStoredDateTime(local, clock), clock);
    ASSERT_TRUE(back.has_value()) << offset;
    EXPECT_EQ(*back, local) << offset;
  }
}

TEST(StoredDateTime, ReadsBackInTheDevicesCurrentZone) {
  engine::ManualClock clock(kNewYear2026Ms, 0);
  const std::string text = FormatStoredDateTime(clock.LocalNow(), clock);
  clock.SetUtcOffsetMinutes(60);  // the player flew east
  const auto back = ParseStoredDateTime(text, clock);
  ASSERT_TRUE(back.has_value());
  // Midnight written at offset 0 reads as 01:00 at offset 60, because the stored instant stays the
  // same.
  EXPECT_EQ(back->hour, 1);
  EXPECT_TRUE(back->is_local);
}

TEST(StoredDateTime, UtcKindRoundTripsWithBit62) {
  engine::ManualClock clock(kNewYear2026Ms, 90);
  const engine::DateTime utc = clock.UtcNow();
  const std::int64_t data = DateTimeToBinary(utc, clock);
  // Bit 62 lies below the sign bit, so a UTC time is positive where a local one is negative.
  EXPECT_GT(data, 0);
  EXPECT_EQ(DateTimeFromBinary(data, clock), utc);
}

TEST(StoredDateTime, RejectsTextThatIsNotAStoredDateTime) {
  engine::ManualClock clock;
  // The long row of nines does not fit in 64 bits, while the last number fits but is out of the
  // date range.
  for (const char* text : {"", "abc", "12x", " 5", "-", "99999999999999999999",
                           "4611686018427387903" /* ticks past year 9999 */}) {
    EXPECT_FALSE(ParseStoredDateTime(text, clock).has_value()) << text;
  }
}

}  // namespace
}  // namespace VelmorFoundation
