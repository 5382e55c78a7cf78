/*
 * Drives the app-open ad manager against simulated networks whose answers are held until a test
 * releases them, so each load, show and close happens at a chosen step. The controller created by
 * the first Ads() call starts the first load, Pump delivers the answer, and the tests read the
 * outcome from the stage, from the finish action and from the first network's load log. Time moves
 * through the fixture clock, because both the gap after another fullscreen ad and the expiry
 * depend on it.
 */
#include "sdk/ads/app_open_ad_manager.h"

#include <gtest/gtest.h>

#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

// App-open ads with a waterfall of three ad units (the controller asks for the first load).
class AppOpenTest : public testing::AdsTest {
 protected:
  explicit AppOpenTest(const std::string& profile = "always-fill") : AdsTest(profile) {
    // Written in the constructor, before a test body can reach Ads(), so the waterfall is in place
    // when the controller is created. The temporary stream closes at the end of this statement,
    // which leaves the file complete on disk for the loader.
    std::ofstream(data_dir_.path() / "VelmorAppSettings.json")
        << R"({"AndroidAdmobAppOpenWaterFall": ["unit-a", "unit-b", "unit-c"]})";
    Config::VelmorAppSettingsLoader::SetResourcesDirectory(data_dir_.path());
  }
  AppOpenAdManager& Manager() {
    Ads();
    return *AppOpenAdManager::Instance();
  }
  std::vector<std::string> AppOpenLoads() {
    std::vector<std::string> loads;
    for (const std::string& load : Networks().first().load_log()) {
      // The prefix is nine characters long, so "App open:unit-a" becomes "unit-a".
      if (load.rfind("App open:", 0) == 0) loads.push_back(load.substr(9));
    }
    return loads;
  }
  bool AppOpenOnScreen() {
    auto ad = Networks().stage().Fullscreen();
    return ad && ad->content.format == "App open";
  }
};

TEST_F(AppOpenTest, NotShownWithinTwoSecondsOfAnotherFullscreenAd) {
  Manager();
  Ads().InitInterstitial();
  Pump(2);
  ASSERT_TRUE(Manager().IsAdAvailable());
  Ads().ShowInterstitial("Restart", nullptr);
  int finished = 0;
  Manager().ShowAdIfAvailable([&] { ++finished; });
  EXPECT_EQ(finished, 1) << "an interstitial is up: at once";
  Pump(1);
  ASSERT_TRUE(WatchAndClose());
  Pump(1);
  clock_.Advance(1.5);
  Manager().ShowAdIfAvailable([&] { ++finished; });
  EXPECT_EQ(finished, 2) << "1.5 s after the close: at once";
  EXPECT_FALSE(AppOpenOnScreen());
  // 1.5 s lies inside the two-second gap; another 0.6 s makes 2.1 s, just past it. The third
  // action then stays pending, because its ad is still on screen.
  clock_.Advance(0.6);
  Manager().ShowAdIfAvailable([&] { ++finished; });
  EXPECT_TRUE(AppOpenOnScreen());
  EXPECT_EQ(finished, 2);
}

TEST_F(AppOpenTest, FinishActionRunsOnceAfterTheCloseAndASecondRequestDoesNotTakeIt) {
  StartAnalytics();
  Manager();
  Pump(1);
  std::vector<int> finished;
  Manager().ShowAdIfAvailable([&] { finished.push_back(1); });
  // The first ad is still up, so this request is refused. The first action must stay stored for
  // the close and not be overwritten by this one.
  Manager().ShowAdIfAvailable([&] { finished.push_back(2); });
  EXPECT_EQ(finished, std::vector<int>{2}) << "the second request carries on at once";
  Pump(1);
  ASSERT_TRUE(WatchAndClose());
  Pump(3);
  EXPECT_EQ(finished, (std::vector<int>{2, 1}));
  EXPECT_EQ(AppOpenLoads().size(), 2u) << "a new ad is loaded after the close";
  EXPECT_EQ(EventParams("aoa_show_success"),
            std::vector<std::string>{R"([["ad_platform","admob"],["placement","default"]])"});
  EXPECT_EQ(EventParams("ad_impression"),
            std::vector<std::string>{R"([["ad_platform","Admob"],["ad_format","app_open"],)"
                                     R"(["value",0.0015],["currency","USD"]])"});
}

TEST_F(AppOpenTest, ExpiresAfterFourHours) {
  Manager();
  Pump(1);
  ASSERT_TRUE(Manager().IsAdAvailable());
  // Sets the wall clock 241 minutes ahead (14,460,000 ms), one minute past the limit. No frame
  // runs in between, so IsAdAvailable has to notice the expiry by itself.
  clock_.SetUnixMillis(clock_.UnixMillis() + (std::int64_t{4} * 60 + 1) * 60 * 1000);
  EXPECT_FALSE(Manager().IsAdAvailable());
  int finished = 0;
  Manager().ShowAdIfAvailable([&] { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(AppOpenOnScreen());
  EXPECT_EQ(AppOpenLoads().size(), 2u) << "the expired ad is replaced";
}

class AppOpenNoFillTest : public AppOpenTest {
 protected:
  AppOpenNoFillTest() : AppOpenTest("no-fill") {}
};

TEST_F(AppOpenNoFillTest, WaterfallWalksEachEntryOnceThenWaitsForAShowRequest) {
  Manager();
  // Each no-fill answer starts the load of the next ad unit, and the failure of the last one ends
  // the walk.
  Pump(2);
  EXPECT_EQ(AppOpenLoads(), (std::vector<std::string>{"unit-a", "unit-b", "unit-c"}));
  EXPECT_TRUE(Manager().LastLoadFailed());
  Manager().ShowAdIfAvailable(nullptr);
  Pump(2);
  EXPECT_EQ(AppOpenLoads(), (std::vector<std::string>{"unit-a", "unit-b", "unit-c", "unit-a"}))
      << "the index wrapped; one failure starts no chain";
}

TEST_F(AppOpenNoFillTest, NetworkErrorsKeepTheEntryAndStartNoChain) {
  // Both are switched off before Manager() creates the controller, so even the first load meets a
  // network error and not a no-fill.
  engine_.app().SetReachabilityOverride(false);
  Networks().simulation().set_online(false);
  Manager();
  Release();
  Manager().ShowAdIfAvailable(nullptr);
  Pump(2);
  Manager().ShowAdIfAvailable(nullptr);
  Pump(2);
  // The start and the two show requests give at least three loads. They name the same ad unit
  // because a network error leaves the waterfall index in place, where a no-fill moves it on.
  const std::vector<std::string> loads = AppOpenLoads();
  ASSERT_GE(loads.size(), 3u);
  EXPECT_EQ(loads[1], loads[0]);
  EXPECT_EQ(loads[2], loads[0]);
  EXPECT_EQ(Manager().continuousNoFill(), 0);
}

}  // namespace
}  // namespace VelmorFoundation::Ads
