// The mediation controller under the flaky networks: show requests, player closes, frames and
// network answers released in random orders from two threads. Every request must end in exactly
// one outcome, on the main thread, with the fullscreen flag down, and no app-open ad may show
// over another fullscreen ad.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>

#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/app_open_ad_manager.h"
#include "tests/sdk/ads/ads_test_support.h"

namespace VelmorFoundation::Ads {
namespace {

using testing::AdsTest;

class AdsMediationPropertyTest : public AdsTest {
 protected:
  AdsMediationPropertyTest() : AdsTest("flaky") {}

  struct Request {
    char kind = 'i';  // 'i' interstitial, 'r' rewarded, 'a' app-open
    int outcomes = 0;
  };

  void Outcome(int id) {
    EXPECT_EQ(std::this_thread::get_id(), main_) << "outcome off the main thread";
    Request& request = requests_[id];
    ++request.outcomes;
    // A refused request ends while the ad that refused it is still up; the last one ends
    // with the flag down.
    if (request.kind != 'a' && request.outcomes == 1 && --outstanding_ == 0) {
      EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing()) << "flag up after an outcome";
    }
  }

  void ShowSomething(std::mt19937& rng) {
    const int id = next_id_++;
    const int pick = static_cast<int>(rng() % 5);
    if (pick <= 3) ++outstanding_;
    if (pick <= 1) {
      requests_[id].kind = 'i';
      Ads().ShowInterstitial("Restart", [this, id](bool) { Outcome(id); });
    } else if (pick <= 3) {
      requests_[id].kind = 'r';
      Ads().ShowRewardedAds(
          "Skip_Level", [this, id] { Outcome(id); }, [this, id](bool) { Outcome(id); });
    } else {
      requests_[id].kind = 'a';
      const bool otherUp = AdsMediationController::IsFullscreenAdsShowing();
      AppOpenAdManager::Instance()->ShowAdIfAvailable([this, id] { Outcome(id); });
      const auto onScreen = Networks().stage().Fullscreen();
      if (otherUp && onScreen && onScreen->content.format == "App open") {
        ADD_FAILURE() << "app-open ad shown while another fullscreen ad is up";
      }
    }
  }

  // Ends everything still running: the player closes what is up, every answer is released.
  void Drain() {
    for (int round = 0; round < 200; ++round) {
      Networks().stage().CloseFullscreen(/*force=*/true);
      Release();
      RunFrames(2);
    }
  }

  std::thread::id main_ = std::this_thread::get_id();
  std::map<int, Request> requests_;
  int next_id_ = 0;
  int outstanding_ = 0;
};

TEST_F(AdsMediationPropertyTest, EveryShowRequestEndsExactlyOnceUnderRandomOrders) {
  constexpr int kSteps = 100000;
  std::mt19937 rng(20261230);
  Ads().InitInterstitial();
  Ads().InitRewardedAds();
  int released = 0;
  for (int step = 0; step < kSteps; step += 50) {
    // A network thread releases answers in a random order while the main thread plays.
    const unsigned seed = static_cast<unsigned>(rng());
    std::thread network([this, seed, &released] {
      std::mt19937 pick(seed);
      for (int i = 0; i < 25; ++i) {
        const std::size_t pending = Networks().queue().PendingCount();
        if (pending > 0 && Networks().queue().Release(pick() % pending)) ++released;
      }
    });
    for (int i = 0; i < 25; ++i) {
      switch (rng() % 6) {
        case 0:
          ShowSomething(rng);
          break;
        case 1:
          Networks().stage().Advance(2.0, std::nullopt);
          Networks().stage().CloseFullscreen();
          break;
        case 2:
          Networks().stage().CloseFullscreen(/*force=*/true);
          break;
        case 3: {
          const std::size_t pending = Networks().queue().PendingCount();
          if (pending > 0) Networks().queue().Release(rng() % pending);
          break;
        }
        default:
          RunFrames(1);
          break;
      }
    }
    network.join();
  }
  Drain();
  EXPECT_GT(released, 1000) << "the network thread took part";
  int shown = 0;
  for (const auto& [id, request] : requests_) {
    EXPECT_EQ(request.outcomes, 1) << "request " << id << " (" << request.kind << ")";
    shown += request.kind != 'a';
  }
  EXPECT_GT(shown, 1000);
  EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

}  // namespace
}  // namespace VelmorFoundation::Ads
