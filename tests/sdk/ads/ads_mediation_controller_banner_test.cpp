// Banner and MREC appearance stacks and the banner fallback between the two networks.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "sdk/ads/admob_ads_mediation.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/show_hide_banner_controller.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

using platform::ads::second::BannerPosition;

// Fixture for the appearance stack, observed through what the second network displays. The newest
// entry decides whether a banner is shown and where, and removing it brings back the one below.
class BannerStackTest : public testing::AdsTest {
 protected:
  // Collapsible banners off: banners go to the second network, whose state is easy to read.
  void UseSecondNetworkBanners() {
    // The settings go in before Ads() is called, so the controller works with them from its first
    // use.
    StartAnalytics(R"({"collapsible_banner_enabled": false})");
    Ads();
  }
  engine::GameObject* Screen(const char* name) { return engine_.CreateObject(name); }
  // Shown: the second network displays a loaded banner; returns its position then.
  std::optional<BannerPosition> Visible() {
    // Reading the state also moves the test on: these frames let pending loads and shows finish,
    // so calls to Visible() are part of each test's sequence.
    Pump(3);
    if (!Networks().second().banner_visible()) return std::nullopt;
    return Networks().second().last_banner_position();
  }
};

TEST_F(BannerStackTest, NewestEntryDecides) {
  UseSecondNetworkBanners();
  engine::GameObject* a = Screen("A");
  engine::GameObject* b = Screen("B");
  EXPECT_EQ(Visible(), std::nullopt) << "empty stack: no banner";

  Ads().PushBannerAppearance(a, Ads::BannerPosition::Bottom, true, true, false);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM);
  Ads().PushBannerAppearance(b, Ads::BannerPosition::Top, true, true, false);
  EXPECT_EQ(Visible(), BannerPosition::TOP);
  Ads().PopBannerAppearance(b, true);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM) << "B popped: A's bottom banner again";

  // The third argument is the entry's visibility. A false entry is still pushed and covers A's
  // visible one until it is popped.
  Ads().PushBannerAppearance(b, Ads::BannerPosition::Top, false, true, false);
  EXPECT_EQ(Visible(), std::nullopt) << "a hidden entry over a visible one hides";
  Ads().PopBannerAppearance(b, true);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM);

  // The stack now holds two entries for A, and a pop removes one of them, not every entry of that
  // owner.
  Ads().PushBannerAppearance(a, Ads::BannerPosition::Bottom, true, true, false);
  Ads().PopBannerAppearance(a, true);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM) << "the same owner twice, popped once: one stays";

  // B has no entry left here and A still has a visible one, so it is the false argument alone that
  // hides the banner. The next push shows it again.
  Ads().PopBannerAppearance(b, false);
  EXPECT_EQ(Visible(), std::nullopt) << "a pop with shouldShow false hides until told again";
  Ads().PushBannerAppearance(b, Ads::BannerPosition::Bottom, true, true, false);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM);
  // Entries of both A and B are still on the stack at this point; clearing drops them together and
  // hides the banner.
  Ads().ClearBannerAppearance();
  EXPECT_EQ(Visible(), std::nullopt);
}

TEST_F(BannerStackTest, ComponentsPushWhileActiveAndSubstituteABannerForASwitchedOffMrec) {
  StartAnalytics(R"({"collapsible_banner_enabled": false, "mrec_enabled": false})");
  Ads();
  engine::GameObject* popup = engine_.CreateObject("Popup");
  // The popup is inactive while the components are added, so both _showOnEnabled values are set
  // before activation makes the components act on them.
  popup->SetActive(false);
  popup->AddComponent<ShowHideMRECAdsController>()->_showOnEnabled = true;
  auto* banner = popup->AddComponent<ShowHideBannerController>();
  // The banner component does not show by itself, so a visible banner can come only from the MREC
  // component's substitution.
  banner->_showOnEnabled = false;
  popup->SetActive(true);
  EXPECT_EQ(Visible(), BannerPosition::BOTTOM) << "the banner stands in for the MREC";
  EXPECT_EQ(static_cast<AdmobAdsMediation*>(Ads().admobMediation())->mrecBannerView(), nullptr)
      << "no MREC view";
  popup->SetActive(false);
  EXPECT_EQ(Visible(), std::nullopt);
}

// Fixture in which banner loads fail on both networks. The tests deliver the failures one by one
// or let frames run to deliver them.
class BannerFallbackTest : public testing::AdsTest {
 protected:
  BannerFallbackTest() : AdsTest("no-fill") {}
  // Delivers only the oldest pending answer with this label and leaves the rest queued, so a test
  // can look at the state between two failures. Returns false when no such answer is waiting.
  bool ReleaseFirst(const std::string& label) {
    const std::vector<std::string> labels = Networks().queue().PendingLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (labels[i] == label) return Networks().queue().Release(i);
    }
    return false;
  }
};

TEST_F(BannerFallbackTest, FailedFirstNetworkBannerMovesToTheSecond) {
  StartAnalytics("{}");
  Ads().PushBannerAppearance(engine_.CreateObject("Screen"), Ads::BannerPosition::Bottom, true,
                             true, true);
  EXPECT_EQ(Ads().bannerMediation(), Ads().admobMediation()) << "collapsible: first network";
  // The route is traced one failure at a time: AdMob fails and the second network takes over with
  // one load at Bottom, then that load fails and the banner returns to AdMob.
  ASSERT_TRUE(ReleaseFirst("first network banner load failed"));
  EXPECT_EQ(Ads().bannerMediation(), Ads().adsMediation());
  EXPECT_EQ(Networks().second().banner_loads(), 1) << "shown again at the last position";
  EXPECT_EQ(Networks().second().last_banner_position(), BannerPosition::BOTTOM);
  ASSERT_TRUE(ReleaseFirst("second network banner load failed"));
  EXPECT_EQ(Ads().bannerMediation(), Ads().admobMediation()) << "each failure moves it again";
}

TEST_F(BannerFallbackTest, WithTheFallbackSwitchedOffTheFailedBannerStays) {
  // The fallback is on unless this setting turns it off: the test above passes "{}" and does fall
  // back.
  StartAnalytics(R"({"collapsible_banner_fallback_enabled": false})");
  Ads().PushBannerAppearance(engine_.CreateObject("Screen"), Ads::BannerPosition::Bottom, true,
                             true, true);
  Pump(3);
  EXPECT_EQ(Ads().bannerMediation(), Ads().admobMediation());
  EXPECT_EQ(Networks().second().banner_loads(), 0);
}

}  // namespace
}  // namespace VelmorFoundation::Ads
