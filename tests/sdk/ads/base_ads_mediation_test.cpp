/*
 * Exercises what the adapters share through the dummy adapter: show-success events with their
 * remembered placements, the loaded callbacks with their subscription keys, and the dummy's
 * silence under repeated calls. A small subclass calls the base's logging from the inside, and the
 * tests read the results back from the stored analytics events.
 */
#include "sdk/ads/base_ads_mediation.h"

#include <gtest/gtest.h>

#include "sdk/ads/dummy_ads_mediation.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

// The base's show-success logging, reached as an adapter would.
class ProbeAdapter final : public DummyAdsMediation {
 public:
  // The interstitial is logged with no placement set, the rewarded ad right after its placement is
  // set, so one run covers both the unset and the remembered case.
  void Everything() {
    LogInterShowSuccessEvent();
    LogBannerShowSuccessEvent();
    LogMrecShowSuccessEvent();
    SetCurrentRewardedPlacement("Skip_Level");
    LogRewardedShowSuccessEvent();
    InvokeOnInterstitialLoaded("UnityAds");
  }
};

class BaseAdsMediationTest : public testing::AdsTest {};

TEST_F(BaseAdsMediationTest, ShowSuccessEventsCarryThePlatformAndThePlacementMemory) {
  StartAnalytics();
  ProbeAdapter adapter;
  std::vector<std::string> loaded;
  adapter.OnInterstitialLoaded().Subscribe([&](const std::string& n) { loaded.push_back(n); });
  engine::CallbackKey twice = adapter.OnInterstitialLoaded().Subscribe(
      [&](const std::string& n) { loaded.push_back(n + " again"); });
  adapter.OnInterstitialLoaded().Unsubscribe(engine::CallbackKey{});  // never added: no change
  adapter.Everything();
  // Callbacks run in the order they subscribed, and removing the unknown key took away neither of
  // them.
  EXPECT_EQ(loaded, (std::vector<std::string>{"UnityAds", "UnityAds again"}));
  adapter.OnInterstitialLoaded().Unsubscribe(twice);

  EXPECT_EQ(EventParams("inter_show_success"),
            std::vector<std::string>{R"([["ad_platform","dummy"],["placement",""]])"})
      << "unset before any show";
  // No banner or MREC placement was set either, yet these events carry "default" where the
  // interstitial carries an empty string.
  EXPECT_EQ(EventParams("banner_show_success"),
            std::vector<std::string>{R"([["ad_platform","dummy"],["placement","default"]])"});
  EXPECT_EQ(EventParams("mrec_show_success"),
            std::vector<std::string>{R"([["ad_platform","dummy"],["placement","default"]])"});
  EXPECT_EQ(EventParams("rewarded_show_success"),
            std::vector<std::string>{R"([["ad_platform","dummy"],["placement","Skip_Level"]])"});
}

TEST_F(BaseAdsMediationTest, DummyDoesNothingInAnyOrder) {
  DummyAdsMediation dummy;
  int raised = 0;
  dummy.OnInterstitialDisplayFailed().Subscribe([&] { ++raised; });
  dummy.OnRewardedDisplayFailed().Subscribe([&] { ++raised; });
  // The first round shows ads before Init and the second after it, so both orders are covered. A
  // dropped show raises no display-failed event.
  for (int i = 0; i < 2; ++i) {
    dummy.ShowInterstitial("x");
    dummy.ShowRewardedAds("x");
    dummy.ShowBanner(BannerPosition::Top, true);
    dummy.HideMrec();
    dummy.Init();
    dummy.LoadInterstitial();
  }
  EXPECT_EQ(raised, 0);
  EXPECT_FALSE(dummy.IsInterstitialAvailable());
  EXPECT_FALSE(dummy.IsRewardedAdsAvailable());
  EXPECT_FALSE(dummy.IsRewardedInterstitialAvailable());
}

}  // namespace
}  // namespace VelmorFoundation::Ads
