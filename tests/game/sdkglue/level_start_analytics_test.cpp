/*
 * Plays the world scenario with analytics attached and checks that drawing a line records a level
 * start. The set-up starts the analytics service before the game waits for a line. The test then
 * draws twice on level 2, putting the state back in between, and reads both event rows and the
 * resulting properties from the database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/analytics_service_config.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/sdk_host.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/game/world/world_scenario.h"
#include "tests/platform/attribution/attribution_test_support.h"

namespace inkway::testing {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The world scenario with the SDK bound and the analytics service started, so what the line
// drawer reports reaches analytics.sqlite.
class LevelStartAnalyticsTest : public WorldScenario {
 protected:
  // The config is added before FirebaseManager is first used, so that its service works in manual
  // mode and Settle decides when queued work completes.
  void SetUp() override {
    WorldScenario::SetUp();
    platform::AnalyticsServiceConfig analytics;
    analytics.worker_mode = platform::WorkerMode::kManual;
    engine_.AddService(std::make_unique<platform::AnalyticsServiceConfig>(analytics));
    VelmorFoundation::SdkHost::Bind(engine_, dir_.path());
    firebase().Initialize(false);
    Settle();
    ASSERT_TRUE(firebase().IsInitialized());
    Ground(-2.f);
    game_->set_state(GameState::WAITDRAW);
    RunFrames(1);
  }
  void TearDown() override {
    // Level events reach the attribution service too; it writes into dir_, which goes first.
    if (auto* attribution = engine_.service<platform::AttributionService>()) attribution->Flush();
    // The SDK is bound to engine_, so its singletons are dropped before the base class takes the
    // scenario down.
    VelmorFoundation::SdkHost::ResetForTests();
    WorldScenario::TearDown();
  }

  VelmorFoundation::Firebase::FirebaseManager& firebase() {
    return VelmorFoundation::Firebase::FirebaseManager::Instance();
  }
  // Work and frames alternate because a continuation run in a frame can queue more work; the last
  // pass picks up what the third frame queued.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      firebase().service().RunPending();
      RunFrames(1);
    }
    firebase().service().RunPending();
  }
  Rows Query(const std::string& sql) const {
    return platform::testing_support::QueryRows(dir_.path() / "analytics.sqlite", sql);
  }

  engine::testing_support::ScratchDir dir_;
};

TEST_F(LevelStartAnalyticsTest, BeginningALineLogsLevelStartWithLevelThenRestart) {
  // The played level differs from the current one, so the first line reports restart as False. The
  // second reports True without the test writing either key again.
  store_->SetInt("level", 2);
  store_->SetInt("playedLevel", 1);  // the first line on level 2
  DrawLine({-1.5f, 1.f}, {1.5f, 1.f});
  Settle();
  ASSERT_EQ(State(), GameState::PLAY);

  game_->set_state(GameState::WAITDRAW);  // as after a restart of the level
  RunFrames(1);
  DrawLine({-1.5f, 0.f}, {1.5f, 0.f});
  Settle();

  EXPECT_EQ(
      Query("SELECT params FROM events WHERE name = 'level_start' ORDER BY id"),
      (Rows{{R"([["level",2],["restart","False"]])"}, {R"([["level",2],["restart","True"]])"}}));
  // Both lines were drawn on level 2, so each property holds one value however many starts were
  // logged.
  EXPECT_EQ(Query("SELECT name, value FROM user_properties WHERE name IN ('last_level', "
                  "'level_max') ORDER BY name"),
            (Rows{{"last_level", "2"}, {"level_max", "2"}}));
}

}  // namespace
}  // namespace inkway::testing
