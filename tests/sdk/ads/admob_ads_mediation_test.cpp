/*
 * Exercises the AdMob adapter against simulated networks: load order, banner and MREC placement,
 * revenue events and a show with nothing loaded. The tests reach the adapter through the mediation
 * controller, then use Release or Pump to let queued network answers arrive before they inspect
 * views, load logs or analytics events. Requests made before initialisation are held and sent
 * afterwards.
 */
#include "sdk/ads/admob_ads_mediation.h"

#include <gtest/gtest.h>

#include "platform/attribution/attribution_service.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

namespace first = platform::ads::first;

class AdmobTest : public testing::AdsTest {
 protected:
  // The downcast relies on the controller having created an AdmobAdsMediation in this slot, as
  // there is no runtime check.
  AdmobAdsMediation& Adapter() { return *static_cast<AdmobAdsMediation*>(Ads().admobMediation()); }
};

TEST_F(AdmobTest, LoadsWaitForInitialisationAndRunInOrder) {
  Adapter().LoadInterstitial();
  Adapter().LoadInterstitial();
  EXPECT_TRUE(Networks().first().load_log().size() <= 1u) << "only the app-open load so far";
  Release();
  std::vector<std::string> interstitials;
  for (const std::string& load : Networks().first().load_log()) {
    // rfind with start 0 can match only at the beginning, so this is a prefix test that skips the
    // app-open load.
    if (load.rfind("Interstitial:", 0) == 0) interstitials.push_back(load);
  }
  EXPECT_EQ(interstitials.size(), 2u);
  EXPECT_TRUE(Adapter().IsInterstitialAvailable());
}

TEST_F(AdmobTest, BannerRequestsCarryTheCollapsibleExtras) {
  Release();
  Adapter().ShowBanner(Ads::BannerPosition::Bottom, false);
  auto first_view = Adapter().bannerView();
  Adapter().ShowBanner(Ads::BannerPosition::Bottom, false);
  EXPECT_EQ(Adapter().bannerView(), first_view) << "plain show at the same place: no new load";
  // Even a plain show, with false as its second argument, carries the "collapsible" extra.
  EXPECT_EQ(first_view->last_request().Extras.at("collapsible"), "bottom");
  EXPECT_EQ(first_view->position(), first::AdPosition::Bottom);

  Adapter().ShowBanner(Ads::BannerPosition::TopRight, true);
  const std::string id = Adapter().currentCollapsibleUUID();
  // A UUID in text form has 32 hex digits and 4 hyphens, 36 characters in all.
  EXPECT_EQ(id.size(), 36u);
  auto collapsible = Adapter().bannerView();
  Adapter().ShowBanner(Ads::BannerPosition::TopRight, true);
  EXPECT_NE(Adapter().bannerView(), collapsible) << "a collapsible show always reloads";
  EXPECT_TRUE(collapsible->destroyed());
  EXPECT_EQ(Adapter().bannerView()->last_request().Extras.at("collapsible_request_id"), id)
      << "the request id is kept within the interval";
  EXPECT_EQ(Adapter().bannerView()->last_request().Extras.at("collapsible"), "top");
  // TopRight is reduced to its vertical half: the view sits at Top and the extra above says "top".
  EXPECT_EQ(Adapter().bannerView()->position(), first::AdPosition::Top);
}

TEST_F(AdmobTest, MrecPositionsStayOnScreen) {
  struct Case {
    Ads::BannerPosition position;
    int x, y;
  } cases[] = {{Ads::BannerPosition::CenterRight, 270, 960},
               {Ads::BannerPosition::CenterLeft, 0, 960}};
  for (const Case& c : cases) {
    Adapter().ShowMrec(c.position);
    auto view = Adapter().mrecBannerView();
    // The side positions are set by x and y, so the view has no preset position; Center below does
    // use a preset.
    EXPECT_FALSE(view->position().has_value());
    EXPECT_EQ(view->x(), c.x);
    EXPECT_EQ(view->y(), c.y);
  }
  Adapter().ShowMrec(Ads::BannerPosition::Center);
  EXPECT_EQ(Adapter().mrecBannerView()->position(), first::AdPosition::Center);
  EXPECT_EQ(AdmobAdsMediation::ConvertPosition(Ads::BannerPosition::TopRight), 3);
  EXPECT_EQ(AdmobAdsMediation::ConvertPosition(Ads::BannerPosition::CenterRight), 6);
}

TEST_F(AdmobTest, PaidEventsReportRevenueInWholeUnits) {
  StartAnalytics();
  Adapter().LoadInterstitial();
  Pump(2);
  Adapter().ShowInterstitial("Shop_Open");
  Pump(2);
  Adapter().ShowBanner(Ads::BannerPosition::Bottom, false);
  Pump(3);
  // The banner event has no placement because ShowBanner takes none. The platform is spelled
  // "Admob" in ad_impression but "admob" in inter_show_success, and the comparisons are
  // case-sensitive.
  const std::vector<std::string> impressions = EventParams("ad_impression");
  EXPECT_EQ(impressions,
            (std::vector<std::string>{
                R"([["ad_platform","Admob"],["ad_format","interstitial"],["value",0.0015],)"
                R"(["currency","USD"],["placement","Shop_Open"]])",
                R"([["ad_platform","Admob"],["ad_format","banner"],["value",0.0015],)"
                R"(["currency","USD"]])"}));
  EXPECT_EQ(EventParams("inter_show_success"),
            std::vector<std::string>{R"([["ad_platform","admob"],["placement","Shop_Open"]])"});
}

TEST_F(AdmobTest, ShowWithNothingLoadedFailsAtOnce) {
  int failed = 0;
  Adapter().OnInterstitialDisplayFailed().Subscribe([&] { ++failed; });
  Adapter().ShowInterstitial("Restart");
  // There is no Pump before this check, so the failure event has to be raised inside the show call
  // itself.
  EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace VelmorFoundation::Ads
