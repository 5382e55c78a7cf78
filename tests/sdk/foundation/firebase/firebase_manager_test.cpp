/*
 * Drives FirebaseManager from before its service is ready through the dependency check, remote
 * config, messaging and shutdown. Work goes back and forth between two sides: the service
 * completes requests when flushed or on its own thread, and the continuations run on the main
 * thread during an engine frame. Events and properties logged early wait in a queue until the
 * check succeeds, and remote lookups answer from defaults until fetched values are activated.
 * Results are read from the write observer, the captured log and the SQLite file in the scratch
 * directory.
 */
#include "sdk/foundation/firebase/firebase_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "sdk/foundation/sdk_host.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/platform/analytics/analytics_test_support.h"

namespace VelmorFoundation::Firebase {
namespace {

using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;
using platform::testing_support::Query;

// The game's declared defaults, as its start-up hands them over.
RemoteConfigDefaults GameDefaults() {
  // The kind of each value matters as well as its number: 60 is stored as an integer and 4.5 as a
  // double, and the typed getters convert between these two but not from text.
  return {{"show_interstitial_ads_interval", std::int64_t{60}},
          {"alert_text_show_time", std::int64_t{3}},
          {"duration_sleep_game", std::int64_t{10}},
          {"min_time_view_rewarded_ads", 4.5},
          {"show_app_open_ads_at_startup", false}};
}

// An engine bound to the SDK host with the analytics service in a chosen worker mode.
class FirebaseManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(platform::WorkerMode::kManual); }
  // Drops the manager while the engine and the write list still exist, since the host is bound to
  // that engine and the observer captures this fixture.
  void TearDown() override { SdkHost::ResetForTests(); }

  // Builds a new engine and binds the SDK to it. The service config is added before the first
  // manager() call, so the chosen worker mode and failures are in place when the service is first
  // used.
  void Start(platform::WorkerMode mode,
             platform::DependencyStatus status = platform::DependencyStatus::kAvailable,
             bool fetch_times_out = false) {
    platform::AnalyticsServiceConfig config;
    config.worker_mode = mode;
    config.dependency_status = status;
    config.fetch_times_out = fetch_times_out;
    engine_ =
        std::make_unique<engine::Engine>(clock_, engine::AppInfo{"com.velmor.inkway", "2.3.4"});
    engine_->AddService(std::make_unique<platform::AnalyticsServiceConfig>(config));
    SdkHost::Bind(*engine_, dir_.path());
    manager().service().SetWriteObserver([this](const std::string& what) {
      // In the threaded mode writes can be reported off the main thread, so the list is only
      // appended to under the lock.
      std::lock_guard lock(writes_mutex_);
      writes_.push_back(what);
    });
  }
  // Restarts with another service set-up (the singleton is dropped and made again).
  void Restart(platform::WorkerMode mode, platform::DependencyStatus status,
               bool fetch_times_out = false) {
    // The reset comes first because Start replaces the engine the host is bound to. Clearing the
    // list after it also discards what the old service wrote while closing. The scratch directory
    // is kept, so files in it survive a restart.
    SdkHost::ResetForTests();
    writes_.clear();
    Start(mode, status, fetch_times_out);
  }

  FirebaseManager& manager() { return FirebaseManager::Instance(); }
  // Lets the service complete what is queued and the main thread run the continuations.
  void Settle(int rounds = 4) {
    // One round completes the queued service work and then runs a frame for its continuations.
    // Those may queue more work, as the check leads to the defaults, the fetch and the activation,
    // so several rounds are needed. The flush after the loop completes what the last frame queued.
    for (int i = 0; i < rounds; ++i) {
      manager().service().Flush();
      clock_.Advance(1.0 / 60);
      engine_->Frame(1.0 / 60);
    }
    manager().service().Flush();
  }
  std::vector<std::string> Writes() {
    std::lock_guard lock(writes_mutex_);
    return writes_;
  }
  std::filesystem::path db() const { return dir_.path() / "analytics.sqlite"; }

  // Members are destroyed in reverse order, so the engine goes before the clock it was built with
  // and before the directory its data is in.
  ScratchDir dir_;
  engine::ManualClock clock_;
  std::unique_ptr<engine::Engine> engine_;
  std::mutex writes_mutex_;
  std::vector<std::string> writes_;
};

TEST_F(FirebaseManagerTest, InstanceIsOneObjectUntilReset) {
  FirebaseManager* first = &manager();
  EXPECT_EQ(&FirebaseManager::Instance(), first);
  EXPECT_FALSE(manager().IsInitialized());
}

// The property is set between the two early events but is written after both, because the queued
// events are sent before the queued properties. Once the service is ready, calls arrive in the
// order they were made.
TEST_F(FirebaseManagerTest, QueuedEventsArriveInOrderBeforeLaterOnesAndPropertiesAfterThem) {
  manager().LogFirebaseEvent("first", {{"level", 1}});
  manager().SetFirebaseProperty("last_level", "1");
  manager().LogFirebaseEvent("second", {{"restart", "False"}});
  Settle();
  EXPECT_TRUE(Writes().empty()) << "nothing is sent before the service is ready";

  manager().Initialize(false);
  // Flushing answers the dependency check, but no frame has run, so the ready flag must still be
  // false.
  manager().service().Flush();
  EXPECT_FALSE(manager().IsInitialized()) << "the check's continuation waits for the main thread";
  Settle();
  ASSERT_TRUE(manager().IsInitialized());
  manager().LogFirebaseEvent("third", {});
  manager().SetFirebaseProperty("level_max", "3");
  Settle();

  EXPECT_EQ(Writes(),
            (std::vector<std::string>{"event:first", "event:second", "property:last_level",
                                      "event:third", "property:level_max"}));
  const auto events = Query(db(), "SELECT name, params FROM events ORDER BY id");
  ASSERT_EQ(events.size(), 3u);
  // Parameters are stored as an array of name and value pairs, which keeps their order, and a
  // number stays a number.
  EXPECT_EQ(events[0][1], R"([["level",1]])");
  EXPECT_EQ(events[1][1], R"([["restart","False"]])");
}

TEST_F(FirebaseManagerTest, ASessionEndingWhileTheServiceStartsStillStoresWhatItLogged) {
  manager().LogFirebaseEvent("level_start", {{"level", 1}});
  manager().SetFirebaseProperty("session_id", "ss0:dfi0:d0");
  manager().Initialize(false);
  // No flush or frame runs after Initialize, so the rows below can only have been written during
  // the reset.
  SdkHost::ResetForTests();  // the app exits before the check's answer reached the main thread

  EXPECT_EQ(Query(db(), "SELECT name, params FROM events ORDER BY id"),
            (std::vector<std::vector<std::string>>{{"level_start", R"([["level",1]])"}}));
  EXPECT_EQ(Query(db(), "SELECT value FROM user_properties WHERE name = 'session_id'"),
            (std::vector<std::vector<std::string>>{{"ss0:dfi0:d0"}}));
}

TEST_F(FirebaseManagerTest, FailedDependencyCheckKeepsEverythingQueuedAndLookupsOnDefaults) {
  Restart(platform::WorkerMode::kManual, platform::DependencyStatus::kUnavailableOther);
  engine::LogCapture log;
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  manager().LogFirebaseEvent("level_start", {{"level", 1}});
  manager().SetFirebaseProperty("session_id", "ss0:dfi0:d0");
  manager().Initialize(true);
  // Twice the usual rounds, to show that nothing is sent or fetched later either.
  Settle(8);

  EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_FALSE(manager().IsInitialized());
  EXPECT_FALSE(manager().IsRemoteConfigFetched());
  // A failed check means that no fetch took place, so neither the fetched flag nor the fetch error
  // flag is set.
  EXPECT_FALSE(manager().IsRemoteConfigFetchError());
  EXPECT_TRUE(Writes().empty());
  EXPECT_FALSE(log.Contains("Received Registration Token"));
  EXPECT_EQ(manager().GetRCLongValue("show_interstitial_ads_interval"), 60);
  EXPECT_EQ(manager().GetRCLongValue("min_time_view_rewarded_ads"), 4);
  // This key is not in the game's map. The value 120 comes from the wrapper's own defaults.
  EXPECT_EQ(manager().GetRCLongValue("collapsible_banner_interval"), 120);
}

// The caller's map is changed in place: the wrapper overwrites shared keys, so 30 becomes 120 and
// false becomes true, and adds the ones that are absent.
TEST_F(FirebaseManagerTest, DefaultsAnswerBeforeTheServiceAndTheWrappersOwnWinOnASharedKey) {
  RemoteConfigDefaults defaults = GameDefaults();
  defaults["mrec_enabled"] = false;
  defaults["collapsible_banner_interval"] = std::int64_t{30};
  manager().InitializeFirebaseRemoteConfig(defaults);

  EXPECT_EQ(std::get<bool>(defaults.at("mrec_enabled")), true) << "the caller's map gets them";
  EXPECT_TRUE(manager().GetRCBoolValue("mrec_enabled"));
  EXPECT_TRUE(manager().GetRCBoolValue("collapsible_banner_enabled"));
  EXPECT_TRUE(manager().GetRCBoolValue("collapsible_banner_fallback_enabled"));
  EXPECT_EQ(manager().GetRCLongValue("collapsible_banner_interval"), 120);
  EXPECT_EQ(manager().GetRCStringValue("vlm_latest_version"), "2.3.4");
  EXPECT_EQ(manager().GetRCLongValue("show_interstitial_ads_interval"), 60);
  // Reading a double as a long drops the fraction, so 4.5 gives 4. The other way round, the
  // integer 3 reads as 3.0.
  EXPECT_EQ(manager().GetRCLongValue("min_time_view_rewarded_ads"), 4);
  EXPECT_EQ(manager().GetRCDoubleValue("min_time_view_rewarded_ads"), 4.5);
  EXPECT_EQ(manager().GetRCDoubleValue("alert_text_show_time"), 3.0);
  EXPECT_FALSE(manager().GetRCBoolValue("show_app_open_ads_at_startup"));
  // Keys in no map.
  EXPECT_FALSE(manager().GetRCBoolValue("never_declared"));
  EXPECT_EQ(manager().GetRCLongValue("never_declared"), 0);
  EXPECT_EQ(manager().GetRCDoubleValue("never_declared"), 0.0);
  EXPECT_EQ(manager().GetRCStringValue("never_declared"), "");
}

// Text is not parsed as a number and a number is not formatted as text. Each mismatched read adds
// one warning and gives the empty value of the requested type.
TEST_F(FirebaseManagerTest, DefaultOfAKindWithNoReadingWarnsAndAnswersEmpty) {
  manager().InitializeFirebaseRemoteConfig(
      RemoteConfigDefaults{{"label", std::string("sixty")}, {"count", std::int64_t{5}}});
  engine::LogCapture log;
  EXPECT_EQ(manager().GetRCLongValue("label"), 0);
  EXPECT_EQ(manager().GetRCStringValue("count"), "");
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2);
}

TEST_F(FirebaseManagerTest, FetchAndActivateServeRemoteValuesAndSetTheFetchedFlag) {
  // The file must be in place before the fetch runs. It leaves out duration_sleep_game and
  // collapsible_banner_interval, so those two lookups show that defaults still answer beside
  // fetched values.
  WriteBytes(dir_.path() / "remote_config.json",
             R"({"show_interstitial_ads_interval": 45, "mrec_enabled": false,
                 "min_time_view_rewarded_ads": 2.5, "vlm_latest_version": "2.4.0"})");
  engine::LogCapture log;
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  manager().Initialize(false);
  Settle();

  ASSERT_TRUE(manager().IsRemoteConfigFetched());
  EXPECT_FALSE(manager().IsRemoteConfigFetchError());
  // The logged time is the manual clock's, which puts the fetch at the start of 2026 on every run.
  EXPECT_TRUE(
      log.Contains("Remote data loaded and ready for use. Last fetch time "
                   "2026-01-01T00:00:00."));
  EXPECT_EQ(manager().GetRCLongValue("show_interstitial_ads_interval"), 45);
  EXPECT_FALSE(manager().GetRCBoolValue("mrec_enabled"));
  // The remote 2.5 is cut to 2, just as a default double is.
  EXPECT_EQ(manager().GetRCLongValue("min_time_view_rewarded_ads"), 2);
  EXPECT_EQ(manager().GetRCStringValue("vlm_latest_version"), "2.4.0");
  EXPECT_EQ(manager().GetRCLongValue("duration_sleep_game"), 10) << "installed default";
  EXPECT_EQ(manager().GetRCLongValue("collapsible_banner_interval"), 120);
  // The fetch is stored with its time for the next start's cache.
  EXPECT_EQ(Query(db(), "SELECT count(*) FROM remote_config_fetch")[0][0], "1");
}

// The reverse of the usual order: the service is ready first, so the request has no later ready
// step to wait for and must start the fetch itself.
TEST_F(FirebaseManagerTest, RemoteConfigRequestedAfterReadyStartsAtOnce) {
  manager().Initialize(false);
  Settle();
  ASSERT_TRUE(manager().IsInitialized());
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  Settle();
  EXPECT_TRUE(manager().IsRemoteConfigFetched());
}

// Separates two failures. A file that cannot be parsed fails the whole fetch, while a file with
// values of the wrong kind is fetched normally and each bad value falls back to its default when
// read. Neither one logs an error.
TEST_F(FirebaseManagerTest, BadRemoteFileOrWrongKindsFailSoftlyOnDefaults) {
  struct Case {
    const char* file;
    bool fetch_error;
    const char* warning;
  };
  const Case cases[] = {
      {"{ not json", true, "remote_config.json is not valid JSON"},
      {R"({"show_interstitial_ads_interval": "often", "mrec_enabled": "no"})", false,
       "\"show_interstitial_ads_interval\" is not a long (JSON string)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case needs a new manager, because the flags and values of the previous case would
    // otherwise carry over.
    Restart(platform::WorkerMode::kManual, platform::DependencyStatus::kAvailable);
    WriteBytes(dir_.path() / "remote_config.json", c.file);
    engine::LogCapture log;
    manager().InitializeFirebaseRemoteConfig(GameDefaults());
    manager().Initialize(false);
    Settle();
    EXPECT_EQ(manager().IsRemoteConfigFetchError(), c.fetch_error);
    EXPECT_EQ(manager().IsRemoteConfigFetched(), !c.fetch_error);
    // In the second case the remote text "often" is refused and the default 60 answers. This read
    // must come before the log check, since reading is what produces the warning.
    EXPECT_EQ(manager().GetRCLongValue("show_interstitial_ads_interval"), 60);
    EXPECT_TRUE(manager().GetRCBoolValue("mrec_enabled"));
    EXPECT_TRUE(log.Contains(c.warning));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
  }
}

// A fetch that does not finish is logged as an error, unlike the unreadable file above, and
// lookups stay on the defaults, so 4.5 still reads as 4.
TEST_F(FirebaseManagerTest, UnfinishedFetchLogsAnErrorAndSetsOnlyTheErrorFlag) {
  Restart(platform::WorkerMode::kManual, platform::DependencyStatus::kAvailable,
          /*fetch_times_out=*/true);
  engine::LogCapture log;
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  manager().Initialize(false);
  Settle();
  EXPECT_TRUE(manager().IsRemoteConfigFetchError());
  EXPECT_FALSE(manager().IsRemoteConfigFetched());
  EXPECT_EQ(log.Count("Firebase Remote Config Retrieval hasn't finished."), 1);
  EXPECT_EQ(manager().GetRCLongValue("min_time_view_rewarded_ads"), 4);
}

TEST_F(FirebaseManagerTest, MessagingLogsThatATokenArrivedButNeverTheToken) {
  engine::LogCapture log;
  manager().InitializeFirebaseMessaging();  // before ready: remembered
  manager().Initialize(false);
  Settle();
  // The counts of 1 below depend on this second call adding no second listener, which would log
  // each token and message twice.
  manager().InitializeFirebaseMessaging();  // installed once only
  manager().service().DeliverMessage({"sender-42", "m1", {}});
  Settle();

  EXPECT_EQ(log.Count("Received Registration Token: "), 1);
  EXPECT_EQ(log.Count("Received a new message from: sender-42"), 1);
  // The token is not known in advance, so it is read back from the database. It must not be empty,
  // as an empty text would be found in every log line.
  const std::string token = Query(db(), "SELECT token FROM messaging_token")[0][0];
  ASSERT_FALSE(token.empty());
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos);
}

TEST_F(FirebaseManagerTest, MainThreadContinuationsWaitForAFrameInTheRealMode) {
  // With a real worker thread, Flush waits for the service's work but does not run main-thread
  // continuations, so each stage stays unseen until a frame.
  Restart(platform::WorkerMode::kThread, platform::DependencyStatus::kAvailable);
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  manager().Initialize(false);
  manager().service().Flush();
  EXPECT_FALSE(manager().IsInitialized());
  clock_.Advance(1.0 / 60);
  engine_->Frame(1.0 / 60);
  EXPECT_TRUE(manager().IsInitialized());
  // Defaults install and the fetch both complete on the service's thread; activation waits
  // for the main thread again.
  manager().service().Flush();
  // The fetch is complete by now, yet the flag is set only after activation, which still needs a
  // frame.
  EXPECT_FALSE(manager().IsRemoteConfigFetched());
  Settle();
  EXPECT_TRUE(manager().IsRemoteConfigFetched());
}

// Ad callbacks log from their own threads while the main thread starts the service.
TEST_F(FirebaseManagerTest, EightProducerThreadsLogWhileTheServiceStarts) {
  Restart(platform::WorkerMode::kThread, platform::DependencyStatus::kAvailable);
  constexpr int kThreads = 8;
  constexpr int kEach = 100;
  // Counts the producers that are running. The main thread waits for all eight before it
  // initializes, so that logging overlaps the change from queueing to direct sending.
  std::atomic<int> ready{0};
  std::vector<std::thread> producers;
  producers.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      FirebaseManager& m = FirebaseManager::Instance();
      ++ready;
      for (int i = 0; i < kEach; ++i) {
        m.LogFirebaseEvent("ad_impression", {{"thread", t}, {"seq", i}});
        // Each thread sets one property under its own name at its 51st event, which gives the
        // eight rows counted at the end.
        if (i == kEach / 2) m.SetFirebaseProperty("p" + std::to_string(t), "half");
      }
    });
  }
  while (ready.load() < kThreads) std::this_thread::yield();
  manager().InitializeFirebaseRemoteConfig(GameDefaults());
  manager().Initialize(false);
  // These frames run the continuations while producers may still be logging.
  for (int frame = 0; frame < 20; ++frame) {
    clock_.Advance(1.0 / 60);
    engine_->Frame(1.0 / 60);
  }
  // Joining before the last Settle ensures that every event has been handed over before the final
  // flush.
  for (auto& p : producers) p.join();
  Settle();

  ASSERT_TRUE(manager().IsInitialized());
  // Holds the next expected sequence number for each thread, starting at 0. Events of different
  // threads may interleave freely, but those of one thread must keep their order, and the total of
  // 800 rows rules out losses and duplicates.
  std::map<int, int> next;
  const auto rows = Query(db(), "SELECT params FROM events ORDER BY id");
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kThreads * kEach));
  for (const auto& row : rows) {
    const auto params = nlohmann::json::parse(row[0]);
    // The stored form is [["thread",t],["seq",i]], so index 1 of each pair is its value.
    const int t = params[0][1].get<int>();
    EXPECT_EQ(params[1][1].get<int>(), next[t]++) << "thread " << t;
  }
  EXPECT_EQ(Query(db(), "SELECT count(*) FROM user_properties")[0][0], "8");
}

}  // namespace
}  // namespace VelmorFoundation::Firebase
