// The screen show flows and their "will show" events.
#include "sdk/ads/base_show_interstitial_controller.h"

#include <gtest/gtest.h>

#include "sdk/ads/base_show_rewarded_controller.h"
#include "sdk/ads/builtin_analytics.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

// Writes each hook into the test's list, so hooks and listener callbacks can be compared as one
// sequence. `calls` must point at a list before Show() runs, since the hooks write through it.
class RecordingInterstitial : public BaseShowInterstitialController {
 public:
  std::vector<std::string>* calls = nullptr;
  // In seconds. With 60, a second show 30 s after the first is held back.
  std::int64_t interval = 60;

 protected:
  std::int64_t MinShowIntervalInSeconds() const override { return interval; }
  void OnPreAdsShowing() override { calls->push_back("pre"); }
  void OnPostAdsShowing() override { calls->push_back("post"); }
  void OnCannotShowAd() override { calls->push_back("cannot"); }
};

// Records the hooks of the rewarded flow; the start, closed and not-available steps reach the same
// list through listeners that the tests add.
class RecordingRewarded : public BaseShowRewardedController {
 public:
  std::vector<std::string>* calls = nullptr;

 protected:
  void OnPreAdsShowing() override { calls->push_back("pre"); }
  void OnPostAdsShowing() override { calls->push_back("post"); }
  void OnNoInternetConnection() override { calls->push_back("no internet"); }
};

class ShowControllerTest : public testing::AdsTest {
 protected:
  void SetUp() override {
    // The last-shown time belongs to the class and not to one screen, so it would carry over
    // between tests and hold back their first show. It is cleared here and again in TearDown.
    BaseShowInterstitialController::ResetLastShownForTests();
    StartAnalytics();
    Ads().InitInterstitial();
    Ads().InitRewardedAds();
    Pump(2);
  }
  void TearDown() override {
    BaseShowInterstitialController::ResetLastShownForTests();
    AdsTest::TearDown();
  }
  // Everything is wired before the caller can show the screen. `_onFinished` adds to the same list
  // as the hooks, which makes their relative order visible.
  RecordingInterstitial* Interstitial() {
    auto* c = engine_.CreateObject("Screen")->AddComponent<RecordingInterstitial>();
    c->calls = &calls_;
    c->SetPlacement("Shop_Open");
    c->_onFinished.listeners().Subscribe([this] { calls_.push_back("finished"); });
    return c;
  }
  std::vector<std::string> calls_;
};

TEST_F(ShowControllerTest, InterstitialShownThenHeldBackForTheInterval) {
  RecordingInterstitial* screen = Interstitial();
  screen->Show();
  // Only the pre hook runs inside Show(); the other steps wait for the ad to close.
  EXPECT_EQ(calls_, std::vector<std::string>{"pre"});
  Pump(1);
  ASSERT_TRUE(WatchAndClose());
  Pump(2);
  EXPECT_EQ(calls_, (std::vector<std::string>{"pre", "finished", "post"}));
  // The time is kept in whole Unix seconds, hence the division of the clock's milliseconds.
  EXPECT_EQ(BaseShowInterstitialController::LastShown(), clock_.UnixMillis() / 1000);

  calls_.clear();
  clock_.Advance(30);
  Pump(2);
  screen->Show();
  // There is no "pre", because the interval stops the show before it starts, and the cannot-show
  // hook comes last. A show that starts and then fails runs that hook before "finished" instead.
  EXPECT_EQ(calls_, (std::vector<std::string>{"finished", "post", "cannot"}));
  const std::vector<std::string> events = EventParams("will_show_interstitial");
  ASSERT_EQ(events.size(), 2u);
  // The text before the network entry and the text after it are compared separately, so the check
  // does not depend on which network name is reported.
  EXPECT_EQ(events[1].substr(0, events[1].find(R"(["network")")),
            R"([["should_show","False"],["has_ads","False"],)");
  EXPECT_NE(events[1].find(R"(["placement","Shop_Open"],["has_internet","True"]])"),
            std::string::npos)
      << "five parameters, has_internet last: " << events[1];
}

TEST_F(ShowControllerTest, FailedInterstitialRunsCannotShowFirstAndKeepsTheTime) {
  RecordingInterstitial* screen = Interstitial();
  // An ad is loaded, so the failure below comes from the show itself and not from a missing ad.
  ASSERT_TRUE(Ads().IsInterstitialAvailable());
  // Another ad is up, so the network refuses this show.
  Networks().stage().Present(platform::ads::FullscreenAdContent{});
  screen->Show();
  Pump(3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"pre", "cannot", "finished", "post"}));
  // Zero is the value after the reset: a failed show does not start the interval, so the next
  // attempt is not held back by it.
  EXPECT_EQ(BaseShowInterstitialController::LastShown(), 0);
}

TEST_F(ShowControllerTest, RewardedWithoutInternetIsNotAvailable) {
  auto* screen = engine_.CreateObject("Screen")->AddComponent<RecordingRewarded>();
  screen->calls = &calls_;
  screen->_onRewardedAdsNotAvailable.listeners().Subscribe(
      [this] { calls_.push_back("not available"); });
  // The connection drops after SetUp has loaded the ads, which is why the event reports has_ads as
  // True together with has_internet as False.
  engine_.app().SetReachabilityOverride(false);
  screen->Show();
  EXPECT_EQ(calls_, (std::vector<std::string>{"not available", "post", "no internet"}));
  EXPECT_FALSE(Networks().stage().Fullscreen().has_value());
  const std::vector<std::string> events = EventParams("will_show_rewarded");
  ASSERT_EQ(events.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(events[0].rfind(R"([["has_ads","True"])", 0), 0u) << events[0];
  EXPECT_NE(events[0].find(R"(["has_internet","False"]])"), std::string::npos) << events[0];
}

TEST_F(ShowControllerTest, RewardedClosedReportsTheRewardOnce) {
  auto* screen = engine_.CreateObject("Screen")->AddComponent<RecordingRewarded>();
  screen->calls = &calls_;
  screen->_onRewardedAdsStart.listeners().Subscribe([this] { calls_.push_back("start"); });
  screen->_onRewardedAdsClosed.Subscribe(
      [this](bool earned) { calls_.push_back(earned ? "closed earned" : "closed"); });
  screen->Show();
  // The start event needs a frame to be delivered. WatchAndClose then advances 60 s, long enough
  // to earn the reward, so the close reports true, and the exact list proves it does so once.
  Pump(1);
  ASSERT_TRUE(WatchAndClose());
  Pump(3);
  EXPECT_EQ(calls_, (std::vector<std::string>{"pre", "start", "closed earned", "post"}));
}

// Extra parameters go after has_internet and keep their type: the string "1" stays quoted while
// 2.5 is written as a number. Passing nullopt adds nothing.
TEST_F(ShowControllerTest, WillShowExtrasFollowTheFixedParameters) {
  BuiltinAnalytics::LogWillShowInterstitialAds(
      true, true, "UnityAds", "Restart", std::vector<Firebase::Parameter>{{"a", "1"}, {"b", 2.5}});
  BuiltinAnalytics::LogWillShowRewardedAds(false, "none", "Skip_Level", std::nullopt);
  EXPECT_EQ(EventParams("will_show_interstitial"),
            std::vector<std::string>{
                R"([["should_show","True"],["has_ads","True"],["network","UnityAds"],)"
                R"(["placement","Restart"],["has_internet","True"],["a","1"],["b",2.5]])"});
  EXPECT_EQ(EventParams("will_show_rewarded"),
            std::vector<std::string>{R"([["has_ads","False"],["network","none"],)"
                                     R"(["placement","Skip_Level"],["has_internet","True"]])"});
}

}  // namespace
}  // namespace VelmorFoundation::Ads
