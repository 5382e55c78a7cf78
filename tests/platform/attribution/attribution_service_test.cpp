/*
 * Runs the attribution service against a scratch data directory and reads back, with separate SQL
 * queries, the rows it wrote to analytics.sqlite. Calls are queued for the service's worker
 * thread, so each test either flushes or destroys the service before it looks at the results. A
 * manual clock makes the stored times exact, and captured log output shows what was reported and
 * that tokens were left out.
 */
#include "platform/attribution/attribution_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/platform/attribution/attribution_test_support.h"

namespace platform {
namespace {

using testing_support::QueryRows;
using Rows = std::vector<std::vector<std::string>>;

class AttributionServiceTest : public ::testing::Test {
 protected:
  AttributionServiceConfig Config() {
    AttributionServiceConfig config;
    config.data_dir = dir_.path();
    return config;
  }
  std::filesystem::path File() const { return dir_.path() / "analytics.sqlite"; }

  engine::testing_support::ScratchDir dir_;
  engine::ManualClock clock_;
};

TEST_F(AttributionServiceTest, RecordsStartEventsAndRevenueInCallOrderOnItsOwnThread) {
  AttributionService service(Config(), clock_);
  // Nothing moves the clock between this call and Start, so the event and the session row share
  // the same time, start_ms.
  service.TrackEvent(AttributionEvent("early1"));  // before start: kept, as the SDK buffers
  AttributionConfig config("app-token", AttributionEnvironment::kProduction, true);
  config.setLogLevel(AttributionLogLevel::kError);
  config.setSendInBackground(true);
  service.Start(config);
  // One second separates the calls, which all reach the file before the one Flush below. The rows
  // must carry the time of the call: early1 gets UnixMillis() - 1000 and abc123 the current value.
  clock_.Advance(1.0);
  service.TrackEvent(AttributionEvent("abc123"));
  AttributionAdRevenue revenue("ironsource_sdk");
  revenue.setRevenue(0.0125, "USD");
  revenue.adRevenueNetwork = "unity";
  revenue.adRevenueUnit = "rewarded_video";
  revenue.adRevenuePlacement = "Skip_Level";
  service.TrackAdRevenue(revenue);
  service.Flush();

  const std::string start_ms = std::to_string(clock_.UnixMillis() - 1000);
  const std::string later_ms = std::to_string(clock_.UnixMillis());
  EXPECT_EQ(QueryRows(File(),
                      "SELECT app_token, environment, log_level, deferred_deeplinks, "
                      "send_in_background, started_at_ms FROM attribution_sessions"),
            (Rows{{"app-token", "production", "error", "0", "1", start_ms}}));
  EXPECT_EQ(QueryRows(File(), "SELECT token, logged_at_ms FROM attribution_events ORDER BY id"),
            (Rows{{"early1", start_ms}, {"abc123", later_ms}}));
  EXPECT_EQ(QueryRows(File(),
                      "SELECT source, amount, currency, network, ad_unit, placement, logged_at_ms "
                      "FROM ad_revenue"),
            (Rows{{"ironsource_sdk", "0.0125", "USD", "unity", "rewarded_video", "Skip_Level",
                   later_ms}}));
}

TEST_F(AttributionServiceTest, SecondStartIsIgnoredAndTokensStayOutOfTheLog) {
  engine::LogCapture log;
  AttributionService service(Config(), clock_);
  AttributionConfig config("very-secret-token", AttributionEnvironment::kSandbox, false);
  service.Start(config);
  service.Start(config);
  service.TrackEvent(AttributionEvent("secret-event"));
  service.Flush();
  EXPECT_EQ(QueryRows(File(), "SELECT COUNT(*) FROM attribution_sessions"), (Rows{{"1"}}));
  EXPECT_TRUE(log.Contains("already started"));
  // Both the app token and the event token contain "secret", so one search covers the two.
  EXPECT_FALSE(log.Contains("secret"));
}

TEST_F(AttributionServiceTest, DeferredDeepLinkArrivesOnTheWorkerThread) {
  AttributionServiceConfig service_config = Config();
  service_config.deferred_deeplink = "inkway://level/12";
  AttributionService service(service_config, clock_);
  // The delegate writes these two locals on the worker thread. Flush must return before they are
  // read, and it also ensures the delegate has run before they go out of scope, which happens
  // before the service is destroyed.
  std::string link;
  std::thread::id on_thread;
  AttributionConfig config("t", AttributionEnvironment::kProduction, true);
  config.setLaunchDeferredDeeplink(true);
  config.setDeferredDeeplinkDelegate([&](std::string l) {
    link = std::move(l);
    on_thread = std::this_thread::get_id();
  });
  service.Start(config);
  service.Flush();
  EXPECT_EQ(link, "inkway://level/12");
  EXPECT_NE(on_thread, std::this_thread::get_id());
}

TEST_F(AttributionServiceTest, SharesTheFileWithTheAnalyticsTablesAndSurvivesABadFile) {
  {
    AttributionService service(Config(), clock_);
    // Start is never called here, yet the event still has to reach the file when the service is
    // destroyed.
    service.TrackEvent(AttributionEvent("tok001"));
  }  // destruction records what is queued
  EXPECT_EQ(QueryRows(File(), "SELECT token FROM attribution_events"), (Rows{{"tok001"}}));

  // These 4096 bytes are not an SQLite database. The service must go on working in memory and
  // leave the file byte for byte as it was, which the last check compares.
  engine::testing_support::WriteBytes(File(), std::string(4096, 'x'));
  engine::LogCapture log;
  AttributionService service(Config(), clock_);
  service.TrackEvent(AttributionEvent("tok002"));
  AttributionAdRevenue nan_revenue("admob_sdk");
  // A NaN amount must be reported in the log; the call itself still has to return normally.
  nan_revenue.setRevenue(std::nan(""), "USD");
  service.TrackAdRevenue(nan_revenue);
  service.Flush();
  EXPECT_TRUE(log.Contains("Attribution records kept in memory"));
  EXPECT_TRUE(log.Contains("not a number"));
  EXPECT_EQ(engine::testing_support::ReadBytes(File()), std::string(4096, 'x'))
      << "the file is the analytics service's to set aside";
}

}  // namespace
}  // namespace platform
