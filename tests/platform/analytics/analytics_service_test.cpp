/*
 * Runs the analytics service against a scratch directory: events and user properties go to a
 * SQLite store, remote configuration comes from a JSON file, and tokens and messages reach
 * listeners. Calls hand over work that Flush completes, so the tests flush before they read the
 * database or a callback's result. Stored rows are read with direct queries, independently of the
 * service's own getters. Building another service on the same directory plays the next app start,
 * and the manual clock makes time stamps and cache ages exact.
 */
#include "platform/analytics/analytics_service.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/platform/analytics/analytics_test_support.h"

namespace platform {
namespace {

using engine::testing_support::ReadBytes;
using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;
using testing_support::Query;
using namespace std::chrono_literals;

// Keeps the directory and the clock outside the service, so a second Make finds what the first one
// stored and time carries on from there. The dependency status and the timeout flag are copied
// into the config, so a test has to set them before it calls Make.
class AnalyticsServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<AnalyticsService> Make(WorkerMode mode = WorkerMode::kManual) {
    AnalyticsServiceConfig config;
    config.data_dir = dir_.path();
    config.worker_mode = mode;
    config.dependency_status = dependency_status_;
    config.fetch_times_out = fetch_times_out_;
    return std::make_unique<AnalyticsService>(config, clock_);
  }
  std::filesystem::path db() const { return dir_.path() / "analytics.sqlite"; }
  void WriteRemote(const std::string& text) {
    WriteBytes(dir_.path() / "remote_config.json", text);
  }

  // Fetches (cache expiration as given) and activates; returns how the fetch ended.
  TaskStatus FetchAndActivate(AnalyticsService& service, std::chrono::milliseconds expiration) {
    // A timed-out fetch also ends as kCanceled, so this starting value alone could pass for an
    // answer; the called flag tells the two apart.
    TaskStatus status = TaskStatus::kCanceled;
    bool called = false;
    service.FetchAsync(expiration, [&](const TaskResult<NoResult>& task) {
      status = task.status;
      called = true;
      // Activation is requested from within the fetch callback, while Flush is already running, so
      // that one Flush has to complete work added by callbacks too. A fetch that failed is not
      // activated, which leaves the earlier values in force.
      if (task.status == TaskStatus::kRanToCompletion) service.ActivateAsync({});
    });
    service.Flush();
    EXPECT_TRUE(called);
    return status;
  }

  ScratchDir dir_;
  engine::ManualClock clock_;
  DependencyStatus dependency_status_ = DependencyStatus::kAvailable;
  bool fetch_times_out_ = false;
};

TEST_F(AnalyticsServiceTest, StoreHasTheDocumentedSchemaInWalMode) {
  auto service = Make();
  service->LogEvent("app_open", {});
  service->Flush();
  // SQLite keeps the column text of a CREATE statement as it was written, so even a change of
  // spacing there fails the comparison. Sorting by name puts events in row 0 and user_properties
  // in row 1.
  const auto tables =
      Query(db(),
            "SELECT name, sql FROM sqlite_schema WHERE name IN ('events','user_properties') "
            "ORDER BY name");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0][1],
            "CREATE TABLE events(id INTEGER PRIMARY KEY, name TEXT NOT NULL, params TEXT NOT NULL, "
            "logged_at_ms INTEGER NOT NULL)");
  EXPECT_EQ(tables[1][1],
            "CREATE TABLE user_properties(name TEXT PRIMARY KEY, value TEXT NOT NULL, "
            "set_at_ms INTEGER NOT NULL)");
  // Column by column as well, since the text check alone would not catch a type affinity slip.
  const auto columns =
      Query(db(), "SELECT name, type, \"notnull\", pk FROM pragma_table_info('events')");
  // The id shows 0 for notnull although it is the primary key, because SQLite reports only a
  // declared NOT NULL there.
  const std::vector<std::vector<std::string>> expected = {{"id", "INTEGER", "0", "1"},
                                                          {"name", "TEXT", "1", "0"},
                                                          {"params", "TEXT", "1", "0"},
                                                          {"logged_at_ms", "INTEGER", "1", "0"}};
  EXPECT_EQ(columns, expected);
  // WAL mode is recorded in the database file itself, so a connection other than the service's
  // reports it too.
  EXPECT_EQ(Query(db(), "PRAGMA journal_mode")[0][0], "wal");
}

TEST_F(AnalyticsServiceTest, EventsKeepTheirParametersInLoggedOrderAndPropertiesUpsert) {
  auto service = Make();
  const std::int64_t t0 = clock_.UnixMillis();
  service->LogEvent("level_start", {{"level", 12}, {"restart", "False"}});
  // Two seconds on the manual clock give the second event and the property the time t0 + 2000,
  // while the first event keeps t0.
  clock_.Advance(2.0);
  service->LogEvent("ad_revenue", {{"value", 0.25}, {"quote", "it's \"x\""}});
  service->SetUserProperty("last_level", "11");
  service->SetUserProperty("last_level", "12");
  service->Flush();

  const auto events = Query(db(), "SELECT name, params, logged_at_ms FROM events ORDER BY id");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0][0], "level_start");
  // Parameters are stored as an array of pairs, not as an object, so their order survives a JSON
  // reader that sorts object keys.
  EXPECT_EQ(events[0][1], R"([["level",12],["restart","False"]])");
  EXPECT_EQ(events[0][2], std::to_string(t0));
  EXPECT_EQ(events[1][1], R"([["value",0.25],["quote","it's \"x\""]])");
  EXPECT_EQ(events[1][2], std::to_string(t0 + 2000));
  const auto props = Query(db(), "SELECT name, value, set_at_ms FROM user_properties");
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0], (std::vector<std::string>{"last_level", "12", std::to_string(t0 + 2000)}));
}

// Each thread numbers its own events, and order is checked only within a thread, since the
// interleaving between threads is up to the scheduler.
TEST_F(AnalyticsServiceTest, EightProducerThreadsLoggingConcurrentlyLoseNothingAndKeepOrder) {
  auto service = Make(WorkerMode::kThread);
  constexpr int kThreads = 8;
  constexpr int kEach = 150;
  std::vector<std::thread> producers;
  producers.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        service->LogEvent("tick", {{"thread", t}, {"seq", i}});
        // Runs for i = 0, 50 and 100, so each thread's property must end at 100; the last query
        // checks this for thread 3.
        if (i % 50 == 0) service->SetUserProperty("thread_" + std::to_string(t), std::to_string(i));
      }
    });
  }
  // Joining comes before Flush because an event logged after the flush could still be missing from
  // the 1200 rows counted below.
  for (auto& p : producers) p.join();
  service->Flush();

  std::map<int, int> next;
  const auto rows = Query(db(), "SELECT params FROM events ORDER BY id");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kThreads * kEach));
  for (const auto& row : rows) {
    const auto params = nlohmann::json::parse(row[0]);
    const int t = params[0][1].get<int>();
    // The map starts an unseen thread at 0, so each thread's numbers must run 0, 1, 2 and on
    // without a gap or repeat. Index [1][1] is the value of the second pair, seq.
    EXPECT_EQ(params[1][1].get<int>(), next[t]++) << "thread " << t;
  }
  EXPECT_EQ(Query(db(), "SELECT value FROM user_properties WHERE name = 'thread_3'")[0][0], "100");
}

TEST_F(AnalyticsServiceTest, CallbacksOfTheRealModeArriveOnTheServicesOwnThread) {
  auto service = Make(WorkerMode::kThread);
  std::thread::id seen;
  service->CheckAndFixDependenciesAsync(
      [&](const TaskResult<DependencyStatus>&) { seen = std::this_thread::get_id(); });
  // The callback writes seen on another thread without a lock, so Flush has to wait for that write
  // before the reads below.
  service->Flush();
  // A default-constructed id stands for no thread, so this fails if the callback did not run.
  EXPECT_NE(seen, std::thread::id());
  EXPECT_NE(seen, std::this_thread::get_id());
}

TEST_F(AnalyticsServiceTest, DependencyCheckReportsTheConfiguredStatusOrTheEnvironmentsFailure) {
  const auto check = [](AnalyticsService& service) {
    DependencyStatus status{};
    service.CheckAndFixDependenciesAsync(
        [&](const TaskResult<DependencyStatus>& task) { status = task.result; });
    service.Flush();
    return status;
  };
  EXPECT_EQ(check(*Make()), DependencyStatus::kAvailable);
  dependency_status_ = DependencyStatus::kUnavailableUpdateRequired;
  EXPECT_EQ(check(*Make()), DependencyStatus::kUnavailableUpdateRequired);

  ::setenv(kDependencyFailEnvVar, "1", 1);
  // The variable is set only while this config is built. The environment belongs to the whole
  // process, so a value left behind would reach later tests and the default check below.
  const AnalyticsServiceConfig from_env = AnalyticsServiceConfig{}.WithEnvironment();
  ::unsetenv(kDependencyFailEnvVar);
  EXPECT_EQ(from_env.dependency_status, DependencyStatus::kUnavailableOther);
  EXPECT_EQ(AnalyticsServiceConfig{}.WithEnvironment().dependency_status,
            DependencyStatus::kAvailable);
}

TEST_F(AnalyticsServiceTest, ReadsAnswerRemoteThenDefaultThenStatic) {
  auto service = Make();
  // Together with the file below this covers each place a value can come from: interval and
  // enabled are in both, min_view and version only in the defaults, fresh only in the file, and
  // missing in neither.
  service->SetDefaultsAsync({{"interval", std::int64_t{60}},
                             {"min_view", 4.5},
                             {"enabled", false},
                             {"version", std::string("1.0.0")}},
                            {});
  WriteRemote(R"({"interval": 90, "enabled": true, "fresh": "yes"})");
  EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kRanToCompletion);

  EXPECT_EQ(service->ReadLong("interval").value, 90);
  EXPECT_EQ(service->ReadLong("interval").source, ValueSource::kRemote);
  EXPECT_TRUE(service->GetBoolean("enabled"));
  EXPECT_EQ(service->ReadLong("min_view").value, 4);  // the default 4.5, halves to even
  EXPECT_EQ(service->ReadLong("min_view").source, ValueSource::kDefault);
  EXPECT_EQ(service->GetDouble("min_view"), 4.5);
  EXPECT_EQ(service->GetString("version"), "1.0.0");
  EXPECT_EQ(service->GetString("fresh"), "yes");
  EXPECT_EQ(service->GetString("interval"), "90");
  const RemoteRead<std::int64_t> missing = service->ReadLong("missing");
  EXPECT_EQ(missing.value, 0);
  EXPECT_EQ(missing.source, ValueSource::kStatic);
  EXPECT_EQ(service->Info().last_fetch_status, LastFetchStatus::kSuccess);
  EXPECT_EQ(service->Info().fetch_time_ms, clock_.UnixMillis());
}

TEST_F(AnalyticsServiceTest, FetchedValuesWaitForActivation) {
  auto service = Make();
  WriteRemote(R"({"interval": 90})");
  service->FetchAsync(0ms, {});
  service->Flush();
  // There is no default for this key and the fetched 90 is not active yet, so the read falls
  // through to the static 0.
  EXPECT_EQ(service->GetLong("interval"), 0);
  bool changed = false;
  service->ActivateAsync([&](const TaskResult<bool>& task) { changed = task.result; });
  service->Flush();
  EXPECT_TRUE(changed);
  EXPECT_EQ(service->GetLong("interval"), 90);
}

TEST_F(AnalyticsServiceTest, WrongKindOfRemoteValueWarnsOnceAndTheDefaultAnswers) {
  auto service = Make();
  service->SetDefaultsAsync({{"interval", std::int64_t{60}}, {"enabled", true}}, {});
  // Each entry has the wrong kind for the getter used below: a string read as a long, the number 1
  // as a boolean and an array as a string.
  WriteRemote(R"({"interval": "soon", "enabled": 1, "list": [1, 2]})");
  FetchAndActivate(*service, 0ms);
  // Capture starts after the fetch, so it counts only the warnings of the reads: one for interval
  // although it is read twice, one for enabled and one for list, three in all.
  engine::LogCapture log;
  EXPECT_EQ(service->GetLong("interval"), 60);
  EXPECT_EQ(service->GetLong("interval"), 60);
  EXPECT_TRUE(service->GetBoolean("enabled"));
  EXPECT_EQ(service->GetString("list"), "");
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
  EXPECT_EQ(log.Count("\"interval\" is not a long (JSON string)"), 1);
  EXPECT_EQ(service->ReadLong("interval").source, ValueSource::kDefault);
}

TEST_F(AnalyticsServiceTest, AbsentFileIsASuccessfulFetchWithNoRemoteValues) {
  auto service = Make();
  service->SetDefaultsAsync({{"interval", std::int64_t{60}}}, {});
  // Nothing has written the file in this test. Its absence ends as success, whereas a file that
  // exists but cannot be used ends as kFaulted.
  EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kRanToCompletion);
  EXPECT_EQ(service->Info().last_fetch_status, LastFetchStatus::kSuccess);
  EXPECT_EQ(service->GetLong("interval"), 60);
}

TEST_F(AnalyticsServiceTest, InvalidRemoteFileFailsTheFetchWithAWarningAndDefaultsStay) {
  // An object cut short, valid JSON whose top level is an array, and bytes that are not JSON.
  for (const char* text : {"{\"interval\": 90", "[1, 2, 3]", "\x01\x02garbage"}) {
    SCOPED_TRACE(text);
    // The rounds share one directory, so later services open the store left by earlier ones. As no
    // round fetches successfully, no cached remote value can hide the default.
    auto service = Make();
    service->SetDefaultsAsync({{"interval", std::int64_t{60}}}, {});
    WriteRemote(text);
    engine::LogCapture log;
    EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kFaulted);
    EXPECT_EQ(service->Info().last_fetch_status, LastFetchStatus::kFailure);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("remote_config.json is "));
    EXPECT_EQ(service->GetLong("interval"), 60);
  }
}

// Hostile files in the data dir: a directory, a FIFO with no writer, a device, a number beyond
// double range.
TEST_F(AnalyticsServiceTest, RemoteFileThatIsNoPlainJsonObjectFailsTheFetchAndNeverHangs) {
  const std::filesystem::path remote = dir_.path() / "remote_config.json";
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero has no end,
  // so a plain open and read to the end would hang on either. The number 1e400 is valid JSON
  // grammar but exceeds the largest double, about 1.8e308.
  const std::vector<std::pair<std::string, std::function<void()>>> cases = {
      {"a directory",
       [&] {
         std::filesystem::create_directory(remote);
       }},
      {"a FIFO",
       [&] {
         ASSERT_EQ(mkfifo(remote.c_str(), 0600), 0);
       }},
      {"a device",
       [&] {
         std::filesystem::create_symlink("/dev/zero", remote);
       }},
      {"number out of range",
       [&] {
         WriteRemote(R"({"interval": 1e400})");
       }},
  };
  for (const auto& [reason, make] : cases) {
    SCOPED_TRACE(reason);
    // Clears the entry of the previous case first, since making a FIFO or a symlink fails when the
    // path exists. For the symlink, remove_all deletes the link and does not touch the device it
    // points to.
    std::filesystem::remove_all(remote);
    make();
    auto service = Make();
    service->SetDefaultsAsync({{"interval", std::int64_t{60}}}, {});
    engine::LogCapture log;
    EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kFaulted);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    // The name of the case doubles as the text its warning must contain, so changing either
    // wording means changing both.
    EXPECT_TRUE(log.Contains(reason));
    EXPECT_EQ(service->GetLong("interval"), 60);
  }
  std::filesystem::remove_all(remote);
}

// Nesting this deep overflowed the stack once the parsed values were copied: the game crashed at
// every launch. It is refused from the text, before any parsing.
TEST_F(AnalyticsServiceTest, RemoteFileNestedFarTooDeepFailsTheFetchAndDefaultsStay) {
  constexpr int kDepth = 60000;
  std::string objects;
  for (int i = 0; i < kDepth; ++i) objects += R"({"k": )";
  objects += "1" + std::string(kDepth, '}');
  // Well-formed arrays, well-formed objects around a 1, and arrays that are never closed. The last
  // must get the same depth warning as the others, so the depth has to be noticed before the
  // missing end is.
  const std::string values[] = {
      std::string(kDepth, '[') + std::string(kDepth, ']'), objects,
      std::string(kDepth, '['),  // cut short
  };
  for (const std::string& value : values) {
    // Only the start goes into the trace, because each value is at least 60000 characters long.
    SCOPED_TRACE(value.substr(0, 12));
    WriteRemote(R"({"interval": 90, "k": )" + value + "}");
    auto service = Make();
    service->SetDefaultsAsync({{"interval", std::int64_t{60}}}, {});
    engine::LogCapture log;
    EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kFaulted);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("nested deeper than"));
    EXPECT_EQ(service->GetLong("interval"), 60);
  }
}

TEST_F(AnalyticsServiceTest, FetchWithinTheCacheExpirationServesTheStoredValuesAcrossStarts) {
  WriteRemote(R"({"interval": 90})");
  const std::int64_t first_fetch = clock_.UnixMillis();
  // The temporary service is destroyed at the end of this statement, so only the store carries the
  // fetch over to the next start.
  FetchAndActivate(*Make(), 10min);

  // Next app start, five minutes later, with a changed file: still the cached values.
  clock_.Advance(5 * 60);
  WriteRemote(R"({"interval": 120})");
  {
    // The enclosing block ends this service before the next one opens the same store.
    auto service = Make();
    FetchAndActivate(*service, 10min);
    EXPECT_EQ(service->GetLong("interval"), 90);
    // Serving the cache must leave the fetch time alone; the expiry check below relies on that.
    EXPECT_EQ(service->Info().fetch_time_ms, first_fetch);
  }
  // Past the expiration the file is read again.
  clock_.Advance(6 * 60);
  auto service = Make();
  // Eleven minutes have passed since the real fetch, which is beyond the ten allowed. Had the
  // cached answer at five minutes renewed the stored time, the age would be only six minutes and
  // 90 would still be served.
  FetchAndActivate(*service, 10min);
  EXPECT_EQ(service->GetLong("interval"), 120);
  EXPECT_EQ(Query(db(), "SELECT fetched_at_ms FROM remote_config_fetch")[0][0],
            std::to_string(clock_.UnixMillis()));
}

// A stored fetch time from the far ends of the range is no cache: the file is read afresh.
TEST_F(AnalyticsServiceTest, CachedFetchWithAnExtremeTimeIsReadAfresh) {
  // For a present-day clock, now minus the smallest value overflows, and now minus the largest is
  // negative, which a plain age check would take as younger than ten minutes.
  for (const std::int64_t stored :
       {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
    WriteRemote(R"({"interval": 90})");
    FetchAndActivate(*Make(), 10min);
    // The service above was a temporary and is already gone, so the row is changed between two
    // starts, with no service of this test open.
    engine::testing_support::ExecSql(
        db(), "UPDATE remote_config_fetch SET fetched_at_ms = " + std::to_string(stored));
    WriteRemote(R"({"interval": 120})");
    auto service = Make();
    FetchAndActivate(*service, 10min);
    EXPECT_EQ(service->GetLong("interval"), 120) << stored;
  }
}

TEST_F(AnalyticsServiceTest, TimedOutFetchEndsCanceled) {
  fetch_times_out_ = true;
  auto service = Make();
  EXPECT_EQ(FetchAndActivate(*service, 0ms), TaskStatus::kCanceled);
  // A timeout differs from an unusable file in the task status only; both leave the last fetch
  // status at kFailure.
  EXPECT_EQ(service->Info().last_fetch_status, LastFetchStatus::kFailure);
}

TEST_F(AnalyticsServiceTest, RegistrationTokenIsMadeOnceKeptAcrossStartsAndNeverLogged) {
  // Capture opens before the first service exists, so the search at the end covers making the
  // token as well as loading it again.
  engine::LogCapture log;
  // Registering a listener is enough to receive the token once the work is flushed, so each call
  // shows the token that this service holds.
  const auto token_of = [](AnalyticsService& service) {
    std::string token;
    service.AddTokenReceivedListener(
        [&](AnalyticsService&, const TokenReceivedEventArgs& args) { token = args.token; });
    service.Flush();
    return token;
  };
  const std::string first = token_of(*Make(WorkerMode::kThread));
  // The minimum length also rules out an empty token, with which the comparisons below would prove
  // nothing.
  ASSERT_GE(first.size(), 32u);
  EXPECT_EQ(token_of(*Make()), first);
  const std::string stored = Query(db(), "SELECT token FROM messaging_token")[0][0];
  EXPECT_EQ(stored, first);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(first), std::string::npos);
}

TEST_F(AnalyticsServiceTest, DeliveredMessagesReachEveryMessageListener) {
  auto service = Make();
  std::vector<std::string> got;
  for (int i = 0; i < 2; ++i) {
    service->AddMessageReceivedListener(
        [&, i](AnalyticsService&, const MessageReceivedEventArgs& e) {
          // Joins listener number, sender and data value, so 0, /topics/news and v give
          // 0/topics/newsv. The expected list also fixes the order: listeners are called as they
          // were added.
          got.push_back(std::to_string(i) + e.message.from + e.message.data.at("k"));
        });
  }
  service->DeliverMessage({"/topics/news", "m1", {{"k", "v"}}});
  service->Flush();
  EXPECT_EQ(got, (std::vector<std::string>{"0/topics/newsv", "1/topics/newsv"}));
}

TEST_F(AnalyticsServiceTest, DamagedStoreIsMovedAsideAndAFreshOneStarted) {
  // Written before Make so that the service meets it on opening. A run of x bytes lacks the header
  // that a SQLite file starts with.
  WriteBytes(db(), std::string(4096, 'x'));
  engine::LogCapture log;
  auto service = Make();
  service->LogEvent("after_damage", {});
  service->Flush();
  EXPECT_TRUE(log.Contains("is damaged"));
  EXPECT_EQ(Query(db(), "SELECT name FROM events")[0][0], "after_damage");
  // The moved file is found by its prefix, because the test does not fix the rest of the name. Its
  // bytes must be unchanged, and there must be exactly one such file.
  int moved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    if (entry.path().filename().string().starts_with("analytics.sqlite.corrupt-")) {
      ++moved;
      EXPECT_EQ(ReadBytes(entry.path()), std::string(4096, 'x'));
    }
  }
  EXPECT_EQ(moved, 1);
}

TEST_F(AnalyticsServiceTest, WithoutADataDirEverythingStaysInMemory) {
  // Make would set the fixture's directory, so this test builds its own config and leaves data_dir
  // at its default.
  AnalyticsServiceConfig config;
  config.worker_mode = WorkerMode::kManual;
  AnalyticsService service(config, clock_);
  service.LogEvent("e", {});
  service.SetDefaultsAsync({{"k", std::int64_t{1}}}, {});
  service.FetchAsync(0ms, [&](const TaskResult<NoResult>& t) {
    EXPECT_EQ(t.status, TaskStatus::kRanToCompletion);
  });
  service.Flush();
  EXPECT_EQ(service.GetLong("k"), 1);
  EXPECT_FALSE(std::filesystem::exists(db()));
}

}  // namespace
}  // namespace platform
