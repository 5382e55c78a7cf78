/*
 * Runs the analytics command-line tool in process and compares its exit code, output and error
 * text with what a store should give. The fixture fills a scratch data dir through the real
 * service, and the tests then read it with the events, properties and funnel subcommands. The
 * expected texts depend on the order of the calls in SetUp and on the clock at each call, so
 * changing one logged event changes several tests. Exit code 0 means everything was read, 1 a
 * problem with the store or its rows, and 2 bad usage.
 */
#include "tools/analytics/analytics_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/time/clock.h"
#include "platform/analytics/analytics_service.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/tool_run.h"

namespace tools::analytics {
namespace {

using engine::testing_support::ExecSql;
using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;

using inkway::testing::ToolRun;

ToolRun Tool(const std::vector<std::string>& args) {
  return inkway::testing::RunTool(RunAnalyticsTool, args);
}

// A data dir written by the analytics service itself, as the game leaves it.
class AnalyticsToolTest : public ::testing::Test {
 protected:
  // The service is a local, so its destructor has run before a test opens the store or adds rows
  // to it.
  void SetUp() override {
    platform::AnalyticsServiceConfig config;
    config.data_dir = dir_.path();
    // Nothing here drives the manual worker, so the tests rely on everything logged being in the
    // store once the service is gone.
    config.worker_mode = platform::WorkerMode::kManual;
    platform::AnalyticsService service(config, clock_);
    // Set again to "2" after the clock moves. The properties test expects one row for it, with the
    // second value and the later time.
    service.SetUserProperty("last_level", "1");
    // `restart` is the text "True" or "False", not a JSON boolean. The funnel sorts a start by it:
    // level 1 has two level_start events, which count as one start and one restart.
    service.LogEvent("level_start", {{"level", 1}, {"restart", "False"}});
    service.LogEvent("level_failed", {{"level", 1}});
    service.LogEvent("level_start", {{"level", 1}, {"restart", "True"}});
    // Splits the events by time: the first three are stamped 00:00:00.000 and the five after it
    // 00:00:01.500, which shows that the tool prints milliseconds.
    clock_.Advance(1.5);
    service.LogEvent("level_passed", {{"level", 1}});
    service.SetUserProperty("last_level", "2");
    service.LogEvent("level_start", {{"level", 2}, {"restart", "False"}});
    // Bonus events carry their number in `level_bonus` and are counted in a table of their own, so
    // bonus 1 does not add to level 1.
    service.LogEvent("level_bonus_start", {{"level_bonus", 1}, {"restart", "False"}});
    service.LogEvent("level_bonus_passed", {{"level_bonus", 1}});
    // Appears in the events listing only; the funnel has no column for it. It also covers a
    // fractional parameter, printed as 0.0125.
    service.LogEvent("ad_revenue", {{"value", 0.0125}, {"placement", "Restart"}});
    service.SetUserProperty("session_id", "ss0:dfi0:d0");
  }
  std::string dir() const { return dir_.path().string(); }

  ScratchDir dir_;
  // Its starting time is the 2026-01-01T00:00:00.000Z seen in the expected output.
  engine::ManualClock clock_;
};

TEST_F(AnalyticsToolTest, EventsListsEveryEventWithItsParametersInOrder) {
  const ToolRun run = Tool({"events", "--data-dir", dir()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "#1 2026-01-01T00:00:00.000Z level_start level=1 restart=\"False\"\n"
            "#2 2026-01-01T00:00:00.000Z level_failed level=1\n"
            "#3 2026-01-01T00:00:00.000Z level_start level=1 restart=\"True\"\n"
            "#4 2026-01-01T00:00:01.500Z level_passed level=1\n"
            "#5 2026-01-01T00:00:01.500Z level_start level=2 restart=\"False\"\n"
            "#6 2026-01-01T00:00:01.500Z level_bonus_start level_bonus=1 restart=\"False\"\n"
            "#7 2026-01-01T00:00:01.500Z level_bonus_passed level_bonus=1\n"
            "#8 2026-01-01T00:00:01.500Z ad_revenue value=0.0125 placement=\"Restart\"\n");
}

TEST_F(AnalyticsToolTest, PropertiesListsTheLatestValueOfEach) {
  const ToolRun run = Tool({"properties", "--data-dir", dir()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out,
            "last_level = \"2\" (set 2026-01-01T00:00:01.500Z)\n"
            "session_id = \"ss0:dfi0:d0\" (set 2026-01-01T00:00:01.500Z)\n");
}

TEST_F(AnalyticsToolTest, FunnelCountsStartsRestartsPassesAndFailsPerLevel) {
  const ToolRun run = Tool({"funnel", "--data-dir", dir()});
  EXPECT_EQ(run.code, 0) << run.err;
  // The columns are compared to the space. Level 2 was started but neither passed nor failed, and
  // still gets a row with zeros.
  EXPECT_EQ(run.out,
            "level     starts  restarts  passes   fails\n"
            "1              1         1       1       1\n"
            "2              1         0       0       0\n"
            "\n"
            "bonus     starts  restarts  passes   fails\n"
            "1              1         0       1       0\n");
}

TEST_F(AnalyticsToolTest, DamagedRowsAreNamedTheRestIsPrintedAndTheExitIsNonZero) {
  const auto db = dir_.path() / "analytics.sqlite";
  // The fixture logged eight events, so these rows become #9 and #10. The first has params that
  // are not JSON at all; the second is well-formed JSON, but its level is the text "x", which
  // matters only to a command that needs the number. A logged_at_ms of 0 prints as the start of
  // 1970.
  ExecSql(db,
          "INSERT INTO events(name, params, logged_at_ms) VALUES('level_start', 'oops', 0);"
          "INSERT INTO events(name, params, logged_at_ms) "
          "VALUES('level_passed', '[[\"level\",\"x\"]]', 0);");
  const ToolRun events = Tool({"events", "--data-dir", dir()});
  EXPECT_EQ(events.code, 1);
  // The last sound event is still listed, so damage further on does not cut the output short.
  EXPECT_NE(events.out.find("#8 "), std::string::npos);
  EXPECT_NE(events.out.find("#9 1970-01-01T00:00:00.000Z level_start (damaged)"),
            std::string::npos);
  EXPECT_NE(events.err.find("event #9 (level_start): params are not a JSON array"),
            std::string::npos);

  const ToolRun funnel = Tool({"funnel", "--data-dir", dir()});
  EXPECT_EQ(funnel.code, 1);
  // The same level 1 row as for the undamaged store: neither the unreadable start nor the pass
  // without a level number is counted.
  EXPECT_NE(funnel.out.find("1              1         1       1       1\n"), std::string::npos);
  EXPECT_NE(funnel.err.find("event #10 (level_passed) has no integer \"level\""),
            std::string::npos);
}

TEST(AnalyticsTool, MissingOrGarbageStoresAndBadUsageExitNonZeroWithAMessage) {
  ScratchDir garbage;
  WriteBytes(garbage.path() / "analytics.sqlite", std::string(2048, '\x7f'));
  ScratchDir empty;
  ScratchDir no_tables;
  // A valid SQLite file that lacks the service's tables. It opens without trouble, so the failure
  // shows up only when the tool queries it.
  ExecSql(no_tables.path() / "analytics.sqlite", "CREATE TABLE other(x)");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string message;
  };
  // The rows with code 1 have a well-formed command line but no usable store; those with code 2
  // are refused for the command line itself. An existing but empty data dir and a missing one give
  // different messages.
  const std::vector<Case> cases = {
      {{"events", "--data-dir", garbage.path().string()}, 1, "is not a readable analytics store"},
      {{"funnel", "--data-dir", garbage.path().string()}, 1, "is not a readable analytics store"},
      {{"properties", "--data-dir", empty.path().string()}, 1, "no analytics store at"},
      {{"events", "--data-dir", (empty.path() / "nowhere").string()}, 1, "no data dir at"},
      {{"properties", "--data-dir", no_tables.path().string()}, 1, "no such table"},
      {{"events"}, 2, "--data-dir is required"},
      {{"bogus", "--data-dir", "x"}, 2, "unknown command \"bogus\""},
      {{}, 2, "A subcommand is required"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Tool(c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Reading never creates or changes anything.
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "analytics.sqlite"));
  EXPECT_EQ(engine::testing_support::ReadBytes(garbage.path() / "analytics.sqlite"),
            std::string(2048, '\x7f'));
}

}  // namespace
}  // namespace tools::analytics
