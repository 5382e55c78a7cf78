/*
 * Checks the stored launch and install values, the typed preference helpers beneath them and the
 * launch counter built on top. The fixture's in-memory settings show what a read or write really
 * stored, and its manual clock sets the time between launches. Some reads store their default and
 * others leave the key absent, so the tests check both the answer and the store.
 */
#include "sdk/foundation/prefs/sdk_logs_prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "sdk/foundation/prefs/sdk_player_prefs.h"
#include "sdk/foundation/prefs/session_launch_counter.h"
#include "sdk/foundation/prefs/stored_date_time.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation {
namespace {

constexpr std::int64_t kHourMs = 3'600'000;

using SDKLogsPrefsTest = testing::SdkTest;

TEST_F(SDKLogsPrefsTest, FreshInstallDefaults) {
  EXPECT_TRUE(SDKLogsPrefs::firstOpen());
  EXPECT_EQ(settings_->GetInt("first_run", -7), 1) << "the first read stores true";
  EXPECT_EQ(SDKLogsPrefs::SessionID(), -1);
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), -1);
  EXPECT_EQ(SDKLogsPrefs::DayFromInstall(), -1);
  EXPECT_EQ(SDKLogsPrefs::Source(), "Default");
  EXPECT_FALSE(SDKLogsPrefs::isInterInGame());
  EXPECT_EQ(settings_->GetInt("inter_in_game", -7), 0);
  EXPECT_FALSE(settings_->HasKey("session_id"));
  EXPECT_FALSE(settings_->HasKey("from_source"));
}

TEST_F(SDKLogsPrefsTest, MissingFirstOpenTimeIsADayAgoAndNotStored) {
  const engine::DateTime read = SDKLogsPrefs::firstOpenTime();
  // The default is worked out from the current time at each read, so it moves with the clock until
  // a real first-open time is stored.
  EXPECT_EQ(ToUnixMillis(read, clock_), clock_.UnixMillis() - 24 * kHourMs);
  EXPECT_TRUE(read.is_local);
  EXPECT_FALSE(settings_->HasKey("first_open_time"));
}

TEST_F(SDKLogsPrefsTest, FirstOpenTimeIsStoredInTheDateTimeForm) {
  const engine::DateTime now = clock_.LocalNow();
  SDKLogsPrefs::SetFirstOpenTime(now);
  EXPECT_EQ(settings_->GetString("first_open_time"), FormatStoredDateTime(now, clock_));
  EXPECT_EQ(SDKLogsPrefs::firstOpenTime(), now);
}

TEST_F(SDKLogsPrefsTest, DamagedDateTimeFallsBackToTheDefaultWithAWarning) {
  settings_->SetString("first_open_time", "yesterday");
  engine::LogCapture log;
  // A UTC time, so the value returned can be told from the built-in local default.
  const engine::DateTime def = clock_.UtcNow();
  EXPECT_EQ(SDKPlayerPrefs::GetDateTime("first_open_time", def), def);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

TEST_F(SDKLogsPrefsTest, GetBooleanOfAMissingKeyStoresTheDefault) {
  EXPECT_FALSE(SDKPlayerPrefs::GetBoolean("some_flag", false));
  EXPECT_EQ(settings_->GetInt("some_flag", -7), 0);
  settings_->SetInt("other_flag", 2);  // anything but 1 is false
  EXPECT_FALSE(SDKPlayerPrefs::GetBoolean("other_flag", true));
}

// The three numbers are the launch count from 0, the whole days since the first launch, and the
// count of later days with a launch. At 47 hours 47 / 24 is still 1, so nothing but the first
// changes. At 96 hours the day is 4, but the last number only goes from 1 to 2, since days without
// a launch are not counted.
TEST_F(SDKLogsPrefsTest, LaunchCountsAcrossWholeDaysSinceTheFirstLaunch) {
  const std::int64_t first = clock_.UnixMillis();
  struct Launch {
    std::int64_t hours_after_first;
    const char* expected;
  };
  const Launch launches[] = {
      {0, "ss0:dfi0:d0"},  {23, "ss1:dfi0:d0"}, {24, "ss2:dfi1:d1"},
      {30, "ss3:dfi1:d1"}, {47, "ss4:dfi1:d1"}, {96, "ss5:dfi4:d2"},
  };
  for (const Launch& launch : launches) {
    clock_.SetUnixMillis(first + launch.hours_after_first * kHourMs);
    EXPECT_EQ(CountSessionLaunch(), launch.expected) << launch.hours_after_first << " h";
  }
  EXPECT_FALSE(SDKLogsPrefs::firstOpen());
}

// Stored counters at the edge of their range, and a first-open time far in the past.
TEST_F(SDKLogsPrefsTest, LaunchCountersAtTheirLimitStayThere) {
  settings_->SetInt("session_id", std::numeric_limits<std::int32_t>::max());
  settings_->SetInt("engage_day", std::numeric_limits<std::int32_t>::max());
  // Makes this a later launch, so that the early first-open time set below is the one measured
  // from.
  SDKLogsPrefs::SetFirstOpen(false);
  SDKLogsPrefs::SetFirstOpenTime({1, 1, 1, 0, 0, 0, 0, false});
  // Both counters are due to rise here, and adding 1 to the largest 32-bit value would overflow,
  // so they must stay where they are.
  CountSessionLaunch();
  EXPECT_EQ(SDKLogsPrefs::SessionID(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(SDKLogsPrefs::EngageDay(), std::numeric_limits<std::int32_t>::max());
  EXPECT_GT(SDKLogsPrefs::DayFromInstall(), 700'000);  // about two thousand years of days
}

}  // namespace
}  // namespace VelmorFoundation
