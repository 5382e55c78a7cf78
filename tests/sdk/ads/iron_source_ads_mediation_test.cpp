/*
 * Tests the adapter for the second ad network through the controller that uses it, comparing the
 * adapter's own state with what the simulated agent recorded: init calls, banner loads, positions,
 * sizes and destroys. Network answers are held, so a banner can be checked both right after the
 * request and after the reply. The analytics tests follow a shown ad further, to the events stored
 * for it.
 */
#include "sdk/ads/iron_source_ads_mediation.h"

#include <gtest/gtest.h>

#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

using platform::ads::second::BannerPosition;

class IronSourceTest : public testing::AdsTest {
 protected:
  explicit IronSourceTest(const std::string& profile = "always-fill") : AdsTest(profile) {}
  // The cast has no runtime check, so it holds only while the controller's mediation is this
  // adapter. The first call also creates the controller through Ads().
  IronSourceAdsMediation& Adapter() {
    return *static_cast<IronSourceAdsMediation*>(Ads().adsMediation());
  }
  platform::ads::second::MediationAgent& Agent() { return Networks().second(); }
};

TEST_F(IronSourceTest, InitialisesInterstitialAndRewardedWithTrackingAndPauseOption) {
  // Called only for its effect: creating the controller initialises the network.
  Adapter();
  // One init call names both units. The banner is left out here and gets its own init call at the
  // first banner show.
  EXPECT_EQ(Agent().init_calls(),
            (std::vector<std::vector<std::string>>{{"interstitial", "rewardedvideo"}}));
  EXPECT_TRUE(Agent().tracks_network_state());
  EXPECT_TRUE(Agent().pause_game());
  engine_.app().NotifyPause(true);
  EXPECT_TRUE(Agent().paused()) << "the application pause reaches the network";
}

TEST_F(IronSourceTest, BannerPositionsAndReloads) {
  // Two enums share a name. Unqualified BannerPosition is the network's in this file, so the
  // adapter's needs the Ads:: prefix. Center and BottomLeft both end up at the network's BOTTOM.
  struct Case {
    Ads::BannerPosition position;
    BannerPosition network;
  } cases[] = {{Ads::BannerPosition::Center, BannerPosition::BOTTOM},
               {Ads::BannerPosition::BottomLeft, BannerPosition::BOTTOM},
               {Ads::BannerPosition::Top, BannerPosition::TOP}};
  for (const Case& c : cases) {
    Adapter().ShowBanner(c.position);
    Pump(3);
    EXPECT_EQ(Agent().last_banner_position(), c.network);
  }
  const int loads = Agent().banner_loads();
  EXPECT_EQ(Agent().init_calls().size(), 2u) << "the banner unit is initialised once";
  Adapter().ShowBanner(Ads::BannerPosition::Top);
  Pump(3);
  EXPECT_EQ(Agent().banner_loads(), loads) << "same position: display only";
  const int destroys = Agent().banner_destroys();
  Adapter().ShowBanner(Ads::BannerPosition::Bottom);
  EXPECT_EQ(Agent().banner_destroys(), destroys + 1) << "destroyed at once";
  EXPECT_EQ(Agent().banner_loads(), loads) << "the new load waits a frame";
  Pump(2);
  EXPECT_EQ(Agent().banner_loads(), loads + 1);
  EXPECT_EQ(Agent().last_banner_position(), BannerPosition::BOTTOM);
}

// A settings asset without adaptive banners: every load has the standard size.
class IronSourceStandardBannerTest : public IronSourceTest {
 protected:
  IronSourceStandardBannerTest() {
    // Runs before the test body first calls Ads(), so the controller is created with adaptive
    // banners already off.
    std::ofstream(data_dir_.path() / "VelmorAppSettings.json")
        << R"({"AdaptiveBannerEnabled": false})";
    Config::VelmorAppSettingsLoader::SetResourcesDirectory(data_dir_.path());
  }
};

TEST_F(IronSourceStandardBannerTest, FifthStandardLoadForcesTheNextShowToReload) {
  for (int load = 1; load <= 5; ++load) {
    // Odd loads go to the bottom and even ones to the top, so each show changes position and
    // causes a real load. At an unchanged position the banner would only be displayed again, and
    // the count would not grow.
    Adapter().ShowBanner(load % 2 ? Ads::BannerPosition::Bottom : Ads::BannerPosition::Top);
    Pump(3);
    EXPECT_EQ(Adapter().needReload(), load == 5) << "load " << load;
  }
  // The fifth load sets the reload flag and starts the count again from zero.
  EXPECT_EQ(Adapter().consecutiveNormalBanners(), 0);
  const int loads = Agent().banner_loads();
  Adapter().ShowBanner(Ads::BannerPosition::Bottom);  // the fifth load's position
  Pump(3);
  EXPECT_EQ(Agent().banner_loads(), loads + 1) << "replaced even at the same position";
  // The replacement clears the flag, so one forced reload does not lead to another.
  EXPECT_FALSE(Adapter().needReload());
}

class IronSourceNoFillTest : public IronSourceTest {
 protected:
  IronSourceNoFillTest() : IronSourceTest("no-fill") {}
};

TEST_F(IronSourceNoFillTest, FailedLoadsFlipTheBannerSize) {
  // The starting size is read and not assumed; the checks below only need it to flip.
  const bool adaptive = Adapter().isAdaptiveBanner();
  Adapter().ShowBanner(Ads::BannerPosition::Bottom);
  // No frame has run yet, so the first banner load is issued inside ShowBanner. Replacing an
  // existing banner waits a frame.
  EXPECT_EQ(Agent().last_banner_size()->adaptive, adaptive);
  Pump(3);
  EXPECT_EQ(Adapter().isAdaptiveBanner(), !adaptive);
  EXPECT_TRUE(Adapter().needReload());
  // The position is unchanged, but the failed load left the reload flag set, so this show loads
  // again. Its failure flips the size back, so the two sizes alternate from one failure to the
  // next.
  Adapter().ShowBanner(Ads::BannerPosition::Bottom);
  Pump(3);
  EXPECT_EQ(Agent().last_banner_size()->adaptive, !adaptive) << "the next load uses the other size";
  EXPECT_EQ(Adapter().isAdaptiveBanner(), adaptive);
}

TEST_F(IronSourceTest, ImpressionsAreLoggedWithTheSecondNetworksParameters) {
  StartAnalytics();
  Ads().InitInterstitial();
  Pump(2);
  Ads().ShowInterstitial("Restart", nullptr);
  Pump(2);
  ASSERT_TRUE(WatchAndClose());
  Pump(2);
  const std::vector<std::string> impressions = EventParams("ad_impression");
  ASSERT_EQ(impressions.size(), 1u);
  // The marker is 14 characters long, so the cut starts at the source name, and the next line ends
  // it at the closing quote. The expected event is then built around whichever source the
  // simulation reported.
  const std::string network = impressions[0].substr(impressions[0].find(R"(["ad_source",")") + 14);
  const std::string source = network.substr(0, network.find('"'));
  EXPECT_EQ(impressions[0], R"([["ad_platform","ironSource"],["ad_source",")" + source +
                                R"("],["ad_unit_name",")" + source +
                                R"( Interstitial"],["ad_format","Interstitial"],)"
                                R"(["currency","USD"],["value",0.0015],["placement","Restart"]])");
  EXPECT_EQ(EventParams("inter_show_success"),
            std::vector<std::string>{R"([["ad_platform","ironSource"],["placement","Restart"]])"});
}

TEST_F(IronSourceTest, BannerImpressionLogsShowSuccessAndRewardedInterstitialPlaysRewarded) {
  StartAnalytics(R"({"collapsible_banner_enabled": false})");
  Ads().PushBannerAppearance(engine_.CreateObject("Screen"), Ads::BannerPosition::Bottom, true,
                             true, false);
  Pump(3);
  EXPECT_EQ(EventParams("banner_show_success"),
            std::vector<std::string>{R"([["ad_platform","ironSource"],["placement","default"]])"});
  ASSERT_EQ(EventParams("ad_impression").size(), 1u);
  EXPECT_NE(EventParams("ad_impression")[0].find(R"(["ad_format","Banner"])"), std::string::npos);

  // The rewarded ad must be loaded first, because a rewarded interstitial is played from the
  // rewarded slot. Its placement is therefore remembered as the rewarded one, and the
  // rewarded-interstitial placement stays unset.
  Ads().InitRewardedAds();
  Pump(2);
  Adapter().ShowRewardedInterstitial("Bonus");
  EXPECT_EQ(Adapter().CurrentRewardedPlacement(), "Bonus");
  EXPECT_EQ(Adapter().CurrentRewardedInterPlacement(), std::nullopt);
  ASSERT_TRUE(Networks().stage().Fullscreen().has_value());
  EXPECT_EQ(Networks().stage().Fullscreen()->content.format, "Rewarded");
}

}  // namespace
}  // namespace VelmorFoundation::Ads
