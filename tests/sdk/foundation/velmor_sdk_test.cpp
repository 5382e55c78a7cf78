/*
 * Checks that adding a VelmorSDK component brings up the ads controller and the main-thread
 * dispatcher as the shared instances, that both are still alive after a scene load, and that
 * Instance() returns a controller already placed in the scene instead of another one.
 */
#include "sdk/foundation/velmor_sdk.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation {
namespace {

using VelmorSDKTest = testing::SdkTest;

TEST_F(VelmorSDKTest, BootstrapCreatesTheAdsControllerAndDispatcherThatOutliveTheScene) {
  // The next scene's builder adds nothing, so the load itself supplies no replacement objects.
  engine_.RegisterScene("Next", [](engine::Engine&) {});
  auto* sdk = engine_.CreateObject("VelmorSDK")->AddComponent<VelmorSDK>();
  ASSERT_TRUE(sdk->_adsMediationController);
  ASSERT_TRUE(sdk->_mainThreadDispatcher);
  EXPECT_EQ(sdk->_adsMediationController.get(), Ads::AdsMediationController::Instance());
  EXPECT_EQ(sdk->_mainThreadDispatcher.get(), Common::VLMMainThreadDispatcher::Instance());
  EXPECT_NE(engine_.Find("AdsMediationController"), nullptr);

  // Copied into local refs before the load, so the later checks need not read through the raw
  // `sdk` pointer, which belongs to the scene being left.
  engine::Ref<Ads::AdsMediationController> ads = sdk->_adsMediationController;
  engine::Ref<Common::VLMMainThreadDispatcher> dispatcher = sdk->_mainThreadDispatcher;
  engine_.LoadScene("Next");
  RunFrames(1);
  EXPECT_TRUE(ads);
  EXPECT_TRUE(dispatcher);
}

TEST_F(VelmorSDKTest, AdsControllerInstanceAdoptsOneAlreadyInTheScene) {
  auto* placed = engine_.CreateObject("Ads")->AddComponent<Ads::AdsMediationController>();
  EXPECT_EQ(Ads::AdsMediationController::Instance(), placed);
}

}  // namespace
}  // namespace VelmorFoundation
