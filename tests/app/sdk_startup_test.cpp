#include "app/sdk_startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/time/clock.h"
#include "platform/ads/simulated_ad_networks.h"
#include "sdk/foundation/sdk_host.h"
#include "tests/platform/attribution/attribution_test_support.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

TEST(SdkStartupTest, BindsTheSdkAndLetsGoBeforeTheEngine) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  {
    SdkStartup sdk(engine, "/tmp/inkway-sdk-startup");
    EXPECT_EQ(VelmorFoundation::SdkHost::TryEngine(), &engine);
    EXPECT_EQ(VelmorFoundation::SdkHost::dataDir(), fs::path("/tmp/inkway-sdk-startup"));
    sdk.Shutdown();
    EXPECT_FALSE(VelmorFoundation::SdkHost::IsBound());
    VelmorFoundation::SdkHost::Bind(engine);  // a later binding is not undone by the guard
  }
  EXPECT_TRUE(VelmorFoundation::SdkHost::IsBound());
  VelmorFoundation::SdkHost::ResetForTests();
}

// The windowed game's networks answer on a worker thread; an answer still due at shutdown
// would reach ad managers that are already gone (a load callback then locked a destroyed
// mutex and hung the process's exit). Shutdown stops the networks' callbacks first.
TEST(SdkStartupTest, ShutdownStopsAdCallbacksBeforeTheSingletonsGo) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  const fs::path data_dir =
      fs::path(::testing::TempDir()) / ("inkway_sdk_callbacks_" + std::to_string(::getpid()));
  fs::create_directories(data_dir);
  SdkStartup sdk(engine, data_dir);
  SdkStartup::AddAdNetworks(engine, data_dir, "always-fill", /*headless=*/false);
  auto* networks = engine.service<platform::ads::SimulatedAdNetworks>();
  ASSERT_NE(networks, nullptr);
  std::atomic<bool> ran_unbound{false};
  networks->queue().Post("late answer", 0.05,
                         [&] { ran_unbound = !VelmorFoundation::SdkHost::IsBound(); });
  sdk.Shutdown();
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FALSE(ran_unbound.load()) << "an ad callback ran after the SDK was let go";
  EXPECT_EQ(networks->queue().PendingCount(), 0u);
  fs::remove_all(data_dir);
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the built app headless, as a player's device would launch it, on one data dir.
class SdkStartupAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) /
           ("inkway_sdk_app_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The run's log (standard error); the exit code must be 0.
  std::string Launch(const std::string& extra_args = "", int frames = 600) {
    const fs::path err = dir_ / "stderr.txt";
    const std::string command = "'" + std::string(INKWAY_APP_BINARY) + "' --headless --frames " +
                                std::to_string(frames) + " --data-dir '" + data().string() + "' " +
                                extra_args + " >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::string log = ReadAll(err);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    return log;
  }
  fs::path data() const { return dir_ / "data"; }
  Rows Query(const std::string& sql) const {
    return platform::testing_support::QueryRows(data() / "analytics.sqlite", sql);
  }

  fs::path dir_;
};

TEST_F(SdkStartupAppTest, TwoLaunchesLeaveTheSecondSessionIdInTheAnalyticsStore) {
  Launch();
  EXPECT_EQ(Query("SELECT value FROM user_properties WHERE name = 'session_id'"),
            (Rows{{"ss0:dfi0:d0"}}));
  const std::string log = Launch();
  EXPECT_EQ(Query("SELECT value FROM user_properties WHERE name = 'session_id'"),
            (Rows{{"ss1:dfi0:d0"}}))
      << log;
  EXPECT_EQ(Query("SELECT COUNT(*) FROM attribution_sessions"), (Rows{{"2"}}))
      << "the attribution service starts once per launch";
}

// The loading screen takes about seven seconds before it hands over to level 1; with no ad
// filled, no app-open ad follows it.
TEST_F(SdkStartupAppTest, AScriptedLineLogsLevelStartWithLevelThenRestart) {
  // A horizontal stroke across the middle of the screen, tried at a few moments so that it
  // lands once the loading screen has handed over to the level.
  std::string events;
  for (int start : {480, 570, 660, 750, 840}) {
    if (!events.empty()) events += ",";
    events += R"({"at": )" + std::to_string(start) + R"(, "type": "down", "x": 300, "y": 1100})";
    for (int i = 1; i <= 10; ++i) {
      events += R"(,{"at": )" + std::to_string(start + i) + R"(, "type": "move", "x": )" +
                std::to_string(300 + 48 * i) + R"(, "y": 1100})";
    }
    events +=
        R"(,{"at": )" + std::to_string(start + 12) + R"(, "type": "up", "x": 780, "y": 1100})";
  }
  const fs::path script = dir_ / "line.json";
  std::ofstream(script) << R"({"events": [)" + events + "]}";

  const std::string log = Launch("--ads no-fill --script '" + script.string() + "'", 1200);
  ASSERT_NE(log.find("Change game state: WAITDRAW"), std::string::npos) << log;
  const Rows starts = Query("SELECT params FROM events WHERE name = 'level_start' ORDER BY id");
  ASSERT_FALSE(starts.empty()) << log;
  EXPECT_EQ(starts[0][0].rfind(R"([["level",)", 0), 0u) << starts[0][0];
  EXPECT_NE(starts[0][0].find(R"(],["restart",")"), std::string::npos) << starts[0][0];
  EXPECT_EQ(Query("SELECT value FROM user_properties WHERE name = 'session_id'"),
            (Rows{{"ss0:dfi0:d0"}}));
}

int CountLines(const std::string& log, const std::string& part) {
  int count = 0;
  for (std::size_t at = log.find(part); at != std::string::npos; at = log.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST_F(SdkStartupAppTest, AdsProfileFileChoosesTheNetworksUnlessTheCommandLineDoes) {
  std::ofstream(data() / "ads_profile.json") << R"({"profile": "no-fill", "fill_rate": 2})";
  std::string log = Launch();
  EXPECT_NE(log.find("I Ad networks: no-fill"), std::string::npos) << log;
  EXPECT_NE(log.find("W ads_profile.json: /fill_rate has a value out of range"), std::string::npos);
  log = Launch("--ads always-fill");
  EXPECT_NE(log.find("I Ad networks: always-fill"), std::string::npos) << log;
}

// Ten minutes of play on the flaky networks, restarting and skipping levels so the game's
// restart and skip placements ask for ads: every request ends in exactly one outcome.
TEST_F(SdkStartupAppTest, TenMinutesOnFlakyNetworksEndEveryAdRequestOnce) {
  std::ofstream script(dir_ / "soak.json");
  script << R"({"events": [)";
  const char* presses[] = {
      "Top Bar/Restart Button",          "Confirm Panel/Box/Confirm Button",
      "Panel Skip Level/Btn Skip Level", "Win Panel/Box/Decline Button",
      "Claim Panel/Box/No Claim Button", "Bonus Offer Panel/Box/Decline Bonus Button"};
  const int offsets[] = {0, 20, 75, 150, 160, 170};
  bool first = true;
  for (int t = 200; t < 36000; t += 240) {
    for (int i = 0; i < 6; ++i) {
      script << (first ? "" : ",") << R"({"at": )" << t + offsets[i]
             << R"(, "type": "press", "object": "Main Canvas/)" << presses[i] << R"("})";
      first = false;
    }
  }
  script << "]}";
  script.close();
  const std::string log =
      Launch("--ads flaky --script '" + (dir_ / "soak.json").string() + "'", 36000);
  const int interstitials = CountLines(log, "I Ads: interstitial requested");
  const int rewarded = CountLines(log, "I Ads: rewarded requested");
  EXPECT_GT(interstitials + rewarded, 5) << log;
  EXPECT_EQ(CountLines(log, "I Ads: interstitial at "), interstitials) << log;
  EXPECT_EQ(CountLines(log, "I Ads: rewarded at "), rewarded) << log;
  EXPECT_NE(log.find("I Exit after 36000 frames"), std::string::npos);
}

}  // namespace
}  // namespace inkway
