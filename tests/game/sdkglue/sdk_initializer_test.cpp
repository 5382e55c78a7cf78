/*
 * Follows the SDK start-up component from its creation to the stored session property. One test
 * watches it frame by frame without settling the services, so that the timing of its own steps
 * shows. Another repeats the launch at chosen clock times and reads the session text each time.
 * The rest check the scene objects and a start without the SDK host.
 */
#include "game/sdkglue/sdk_initializer.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/game_object.h"
#include "game/sdkglue/remote_config_manager.h"
#include "game/sdkglue/sdk_scene_objects.h"
#include "sdk/foundation/prefs/sdk_logs_prefs.h"
#include "sdk/foundation/velmor_sdk.h"
#include "tests/game/sdkglue/sdk_glue_fixture.h"

namespace inkway {
namespace {

using VelmorFoundation::SDKLogsPrefs;

class SDKInitializerTest : public testing::SdkGlueTest {
 protected:
  SDKInitializer* Launch() {
    return engine_.CreateObject("SDKInitializer")->AddComponent<SDKInitializer>();
  }
  // Reads the database, so it gives nullopt until the analytics service has been started and
  // settled.
  std::optional<std::string> SessionProperty() const {
    const Rows rows = Query("SELECT value FROM user_properties WHERE name = 'session_id'");
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
  }
};

TEST_F(SDKInitializerTest, DeclaresDefaultsAtCreationThenStartsEachServiceOneFrameApart) {
  Launch();
  EXPECT_EQ(RemoteConfigManager::GetLong("show_interstitial_ads_interval"), 60)
      << "defaults are declared before anything can read them";
  EXPECT_EQ(RemoteConfigManager::GetLong("min_time_view_rewarded_ads"), 4);

  // The frame in which each step was first seen done; services complete nothing meanwhile.
  std::optional<int> attribution, analytics, session;
  // Frame 0 is the first one after creation. Attribution seen in frame 1, analytics in 2 and the
  // session in 3 would meet the checks below.
  for (int frame = 0; frame < 8; ++frame) {
    RunFrames(1);
    if (!attribution && attribution_->IsStarted()) attribution = frame;
    if (!analytics && firebase().service().IsCrashlyticsCollectionEnabled()) analytics = frame;
    if (!session && SDKLogsPrefs::SessionID() == 0) session = frame;
  }
  // A step not seen within the eight frames stops the test here, before its empty optional is
  // read.
  ASSERT_TRUE(attribution && analytics && session);
  EXPECT_GE(*attribution, 1) << "the attribution service waits one frame after creation";
  EXPECT_EQ(*analytics, *attribution + 1);
  EXPECT_EQ(*session, *analytics + 1);
  EXPECT_FALSE(SDKLogsPrefs::firstOpen());
  EXPECT_FALSE(firebase().IsInitialized()) << "the dependency check has not completed yet";

  Settle();
  EXPECT_TRUE(firebase().IsInitialized());
  EXPECT_EQ(SessionProperty(), "ss0:dfi0:d0") << "queued until the service was ready";
}

TEST_F(SDKInitializerTest, LaterLaunchesCountSessionsAndWholeDaysSinceTheFirst) {
  const std::int64_t start = clock_.UnixMillis();
  struct Step {
    std::int64_t hours_after_first;
    const char* expected;
  };
  // Only whole days count: 23 hours still gives 0, while 25 and 47 both give 1 because 48 is not
  // reached. The number after ss goes up by one with each launch, starting at 0.
  for (const Step& step : {Step{0, "ss0:dfi0:d0"}, Step{23, "ss1:dfi0:d0"}, Step{25, "ss2:dfi1:d1"},
                           Step{47, "ss3:dfi1:d1"}}) {
    // Each time is set from the fixed start and not from the previous step, so the offsets do not
    // add up. For 25 hours that is 90,000,000 ms.
    clock_.SetUnixMillis(start + step.hours_after_first * 3'600'000);
    engine::GameObject* object = engine_.CreateObject("SDKInitializer");
    object->AddComponent<SDKInitializer>();
    Settle(6);
    EXPECT_EQ(SessionProperty(), step.expected) << step.hours_after_first << " h";
    // Takes this launch's object away before the next one. The engine, its stored settings and the
    // database stay, which lets the session count carry on.
    engine_.Destroy(object);
    RunFrames(1);
  }
}

TEST_F(SDKInitializerTest, TheGameSceneGetsTheSdkBootstrapAndStartUp) {
  engine::GameObject* sdk = CreateSdkObjects(engine_);
  ASSERT_NE(sdk, nullptr);
  // Found by type, so it does not matter which object carries each component.
  EXPECT_NE(engine_.FindObjectOfType<VelmorFoundation::VelmorSDK>(), nullptr);
  EXPECT_NE(engine_.FindObjectOfType<SDKInitializer>(), nullptr);
  Settle(6);
  EXPECT_TRUE(attribution_->IsStarted());
  EXPECT_TRUE(firebase().IsInitialized());
  EXPECT_EQ(SessionProperty(), "ss0:dfi0:d0");
}

TEST_F(SDKInitializerTest, WithoutTheSdkHostNothingStartsAndTheSceneKeepsRunning) {
  VelmorFoundation::SdkHost::ResetForTests();
  EXPECT_EQ(CreateSdkObjects(engine_), nullptr);
  // CreateSdkObjects made nothing, so the component is added by hand to show that it checks for
  // the host itself.
  Launch();
  RunFrames(4);
  EXPECT_TRUE(log_.Contains("SDKInitializer: the SDK host is not bound; analytics stay off"));
  EXPECT_FALSE(attribution_->IsStarted());
  EXPECT_FALSE(SDKInitializer::isConsentStarted);
}

}  // namespace
}  // namespace inkway
