/*
 * Tests the controller that sits over both ad networks: fullscreen shows and their outcomes, retry
 * after failed loads, and the consent flow. A show raises a static "fullscreen showing" flag,
 * network answers wait in a queue, and the outcome callback runs in a later frame after the ad has
 * closed or failed. The tests therefore alternate between calls, stage actions such as
 * WatchAndClose, and Pump or RunFrames, and check that each callback runs the expected number of
 * times.
 */
#include "sdk/ads/ads_mediation_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "sdk/foundation/data/vlm_data.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

using testing::AdsTest;

class AdsMediationControllerTest : public AdsTest {
 protected:
  // Loads an interstitial and a rewarded ad and lets the networks answer.
  void LoadBoth() {
    Ads().InitInterstitial();
    Ads().InitRewardedAds();
    Pump(2);
    // A failed ASSERT leaves only this helper, not the test that called it, but the test is still
    // marked as failed.
    ASSERT_TRUE(Ads().IsInterstitialAvailable());
    ASSERT_TRUE(Ads().IsRewardedAvailable());
  }
};

TEST_F(AdsMediationControllerTest, InterstitialClosedReportsTrueOnceAndReloads) {
  LoadBoth();
  std::vector<bool> outcomes;
  Ads().ShowInterstitial("Restart", [&](bool shown) { outcomes.push_back(shown); });
  EXPECT_TRUE(AdsMediationController::IsFullscreenAdsShowing());
  Pump(1);
  ASSERT_TRUE(WatchAndClose());
  // Read before more frames run, because LastFullscreenAdsShown must hold the time of the close
  // and not that of a later frame.
  const std::int64_t closedAt = clock_.UnixMillis();
  Pump(3);
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
  EXPECT_EQ(AdsMediationController::LastFullscreenAdsShown(), closedAt);
  EXPECT_TRUE(Ads().IsInterstitialAvailable()) << "a new interstitial is loaded after the close";
  EXPECT_NE(Ads().LoadedInterstitialNetwork(), "none");
}

TEST_F(AdsMediationControllerTest, InterstitialWithNothingReadyFailsWithoutRaisingTheFlag) {
  Ads();
  std::vector<bool> outcomes;
  Ads().ShowInterstitial("Restart", [&](bool shown) { outcomes.push_back(shown); });
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
  EXPECT_TRUE(outcomes.empty()) << "the outcome never runs inside the show call";
  Pump(2);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

TEST_F(AdsMediationControllerTest, RewardAfterCloseBeforeTheNextFrameStillCounts) {
  LoadBoth();
  std::vector<bool> finished;
  int failed = 0;
  Ads().ShowRewardedAds(
      "Skip_Level", [&] { ++failed; }, [&](bool r) { finished.push_back(r); });
  Pump(1);
  // Lets the ad play long enough to earn the reward, so that both a close and a reward answer are
  // queued below.
  Networks().stage().Advance(60, std::nullopt);
  ASSERT_TRUE(Networks().stage().CloseFullscreen());
  // Deliver the close first and the reward after it, on this thread, within one frame.
  std::vector<std::string> labels = Networks().queue().PendingLabels();
  // A missing label gives labels.size(), which the ASSERT_LT checks below catch before the index
  // is used.
  auto index_of = [&](const std::string& label) {
    return static_cast<std::size_t>(std::find(labels.begin(), labels.end(), label) -
                                    labels.begin());
  };
  const std::size_t closed = index_of("second network rewarded closed");
  const std::size_t reward = index_of("second network rewarded rewarded");
  ASSERT_LT(closed, labels.size());
  ASSERT_LT(reward, labels.size());
  ASSERT_TRUE(Networks().queue().Release(closed));
  // Releasing the close removes it from the queue, so later entries move down by one. With the
  // close at 1 and the reward at 2, the reward is now at 1; a reward that was ahead of the close
  // keeps its index.
  ASSERT_TRUE(Networks().queue().Release(reward < closed ? reward : reward - 1));
  EXPECT_TRUE(finished.empty()) << "the outcome waits one frame after the close";
  EXPECT_TRUE(AdsMediationController::IsFullscreenAdsShowing());
  RunFrames(1);
  EXPECT_EQ(finished, std::vector<bool>{true});
  EXPECT_EQ(failed, 0);
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
  // Further frames must not deliver the outcome a second time.
  Pump(3);
  EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AdsMediationControllerTest, RewardedClosedEarlyReportsFalse) {
  LoadBoth();
  std::vector<bool> finished;
  // The failure callback may be null; closing early is not a failed show and reports through the
  // second callback with false.
  Ads().ShowRewardedAds("Skip_Level", nullptr, [&](bool r) { finished.push_back(r); });
  Pump(1);
  ASSERT_TRUE(CloseEarly());
  Pump(3);
  EXPECT_EQ(finished, std::vector<bool>{false});
}

TEST_F(AdsMediationControllerTest, FailedRewardedShowCallsOnlyTheFailureCallback) {
  // Nothing has been loaded, so the show has to fail. The two callbacks exclude each other: a
  // failed show never also reports an unfinished one.
  Ads();
  int failed = 0, finished = 0;
  Ads().ShowRewardedAds(
      "Skip_Level", [&] { ++failed; }, [&](bool) { ++finished; });
  Pump(3);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

TEST_F(AdsMediationControllerTest, SecondShowWhileOneIsUpFailsAtOnceAndTheFirstStillEnds) {
  LoadBoth();
  std::vector<bool> first;
  int secondFailed = 0;
  Ads().ShowInterstitial("Restart", [&](bool s) { first.push_back(s); });
  // The rejected show must not reach its finished callback, hence FAIL(). It must also leave the
  // first show's callback in place, which still reports true after the close.
  Ads().ShowRewardedAds(
      "Skip_Level", [&] { ++secondFailed; }, [](bool) { FAIL(); });
  Pump(1);
  EXPECT_EQ(secondFailed, 1);
  ASSERT_TRUE(WatchAndClose());
  Pump(2);
  EXPECT_EQ(first, std::vector<bool>{true});
}

TEST_F(AdsMediationControllerTest, RetryDelaysGrowToThirtyTwoSecondsAndAreTenOffline) {
  Ads();
  // The delay is 2 to the power of the attempt, capped at 32 seconds: attempt 3 waits 8, attempt 5
  // waits 32, and so does attempt 6 instead of 64.
  const int online[] = {2, 4, 8, 16, 32, 32, 32};
  for (int attempt = 1; attempt <= 7; ++attempt) {
    EXPECT_EQ(AdsMediationController::GetRetryDelayForCurrentAttempt(attempt), online[attempt - 1])
        << "attempt " << attempt;
  }
  // Offline the attempt number no longer matters: attempts 1, 3 and 9 all wait 10 seconds.
  engine_.app().SetReachabilityOverride(false);
  for (int attempt : {1, 3, 9}) {
    EXPECT_EQ(AdsMediationController::GetRetryDelayForCurrentAttempt(attempt), 10);
  }
}

// Fixture in which every interstitial load fails, so the retry path can be followed.
class AdsMediationNoFillTest : public AdsTest {
 protected:
  AdsMediationNoFillTest() : AdsTest("no-fill") {}
};

TEST_F(AdsMediationNoFillTest, FailedLoadsAreRetriedAfterTheirDelay) {
  Ads().InitInterstitial();
  Pump(1);
  // One failure makes this attempt 1, whose delay is 2 seconds. The 100 frames below stay short of
  // that and the 30 after them pass it, so the retry's answer is then in the queue.
  EXPECT_EQ(Ads().interstitialRetryAttempt(), 1);
  // Nothing is asked of the network before two seconds of real time.
  RunFrames(100);
  EXPECT_TRUE(Networks().queue().PendingLabels().empty());
  RunFrames(30);
  EXPECT_EQ(Networks().queue().PendingLabels(),
            std::vector<std::string>{"second network interstitial load failed"});
  Pump(1);
  // The retry failed as well, so the counter goes up instead of starting again.
  EXPECT_EQ(Ads().interstitialRetryAttempt(), 2);
}

// ---- consent ----

class ConsentTest : public AdsTest {};

TEST_F(ConsentTest, SkippedWhenAlreadyShownOrNotEligible) {
  // These are the three combinations that skip the flow; only "not shown and eligible" runs it.
  // The callback still has to run once each time, since the caller waits for it to continue.
  struct Case {
    bool shown, eligible;
  } cases[] = {{true, true}, {false, false}, {true, false}};
  for (const Case& c : cases) {
    Data::VLMData::SetPopupConsentShowed(c.shown);
    Data::VLMData::SetEligibleToShowAds(c.eligible);
    int calls = 0;
    Ads().StartConsentProgress([&] { ++calls; });
    Pump(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Networks().consent().update_requests(), 0);
  }
}

TEST_F(ConsentTest, FlowRunsOnceAndStoresTheFlag) {
  // No flags are set here, so the test depends on the fixture starting out as not yet shown and
  // eligible.
  int calls = 0;
  Ads().StartConsentProgress([&] { ++calls; });
  EXPECT_EQ(Networks().consent().update_requests(), 1);
  Pump(4);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Data::VLMData::PopupConsentShowed());
  // The stored flag now skips the flow: the callback runs again, making 2 calls, while the number
  // of consent requests stays at 1.
  Ads().StartConsentProgress([&] { ++calls; });
  Pump(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(Networks().consent().update_requests(), 1);
}

}  // namespace
}  // namespace VelmorFoundation::Ads
