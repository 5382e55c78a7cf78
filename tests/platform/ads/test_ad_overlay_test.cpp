/*
 * Drives the test ad overlay on a headless engine and checks that its UI objects mirror the
 * simulated ad stage. The tests change the stage, run frames so that the overlay can catch up,
 * then find objects by path and inspect visibility, position and text. Taps go the other way:
 * queued pointer events reach a button, and the stage's callback records the answer. Time moves
 * only through the manual clock, so countdowns depend on the frames run and not on real time.
 */
#include "platform/ads/test_ad_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/time/clock.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "platform/ads/simulated_ad_networks.h"

namespace platform::ads {
namespace {

// The overlay on a headless engine with pointer input and the UI, as the window runs it.
class TestAdOverlayTest : public ::testing::Test {
 protected:
  TestAdOverlayTest() {
    engine_.AddService(std::make_unique<engine::Input>());
    engine_.AddService(std::make_unique<engine::UiSystem>());
    networks_ = &engine_.AddService(std::make_unique<SimulatedAdNetworks>(
        *AdsProfileByName("always-fill"), AdDelivery::kManual));
    EXPECT_NE(TestAdOverlay::Create(engine_), nullptr);
  }
  // Advances the clock and the engine by the same sixtieth of a second, so code that reads the
  // clock and code that uses the frame delta agree.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(1.0 / 60);
      engine_.Frame(1.0 / 60);
    }
  }
  // The object at a path of names from a root, active or not.
  engine::GameObject* Find(const std::string& path) {
    // Descends one level for each path segment, starting from the engine's roots. When siblings
    // share a name the last one wins, because the inner loop does not stop at a match.
    const std::vector<std::unique_ptr<engine::GameObject>>* level = &engine_.roots();
    engine::GameObject* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
      // Without a further slash, find returns npos and min clamps it to the path length. The last
      // segment is then taken whole, and the next start lies past the size, which ends the loop.
      const std::size_t end = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, end - start);
      found = nullptr;
      for (const auto& object : *level) {
        if (object->name() == name) found = object.get();
      }
      if (found == nullptr) return nullptr;
      level = &found->children();
      start = end + 1;
    }
    return found;
  }
  // False for a missing object as well as an inactive one, so a test that expects false does not
  // depend on whether the overlay hides the object or destroys it.
  bool Shown(const char* path) {
    engine::GameObject* o = Find(path);
    return o != nullptr && o->activeInHierarchy();
  }
  // Presses and lifts at the centre of the object's bounds, with a frame after each so that down
  // and up are seen separately. A failed ASSERT_TRUE returns from Tap alone; the calling test
  // carries on.
  void Tap(const char* path) {
    ASSERT_TRUE(Shown(path)) << path;
    const engine::UiRect r = Find(path)->GetComponent<engine::RectTransform>()->CanvasBounds();
    const engine::Vec2 p = (r.min + r.max) * 0.5f;
    auto* input = engine_.service<engine::Input>();
    input->Queue({engine::PointerEvent::Type::Down, p});
    Frames(1);
    input->Queue({engine::PointerEvent::Type::Up, p});
    Frames(1);
  }

  engine::ManualClock clock_;
  engine::Engine engine_{clock_};
  SimulatedAdNetworks* networks_ = nullptr;
};

TEST_F(TestAdOverlayTest, CloseButtonAppearsAfterTheCountdownAndClosesTheAd) {
  std::vector<bool> closed;
  FullscreenAdContent content;
  content.format = "Rewarded";
  content.rewarded = true;
  content.close_after_s = 5;
  content.reward_after_s = 8;
  content.on_closed = [&](bool earned) {
    closed.push_back(earned);
  };
  ASSERT_TRUE(networks_->stage().Present(content));
  Frames(1);
  EXPECT_TRUE(Shown("Test Ad Overlay/Fullscreen Ad"));
  EXPECT_FALSE(Shown("Test Ad Overlay/Fullscreen Ad/Close"));
  Frames(6 * 60);  // past the countdown, before the reward
  Tap("Test Ad Overlay/Fullscreen Ad/Close");
  EXPECT_EQ(closed, std::vector<bool>{false}) << "closing early forfeits the reward";
  Frames(1);
  EXPECT_FALSE(Shown("Test Ad Overlay/Fullscreen Ad"));
}

TEST_F(TestAdOverlayTest, ConsentFormSendsTheAnswer) {
  std::vector<bool> answers;
  networks_->stage().OpenConsentForm([&](bool accepted) { answers.push_back(accepted); });
  Frames(1);
  Tap("Test Ad Overlay/Consent Form/Sheet/Do not consent");
  EXPECT_EQ(answers, std::vector<bool>{false});
  Frames(1);
  EXPECT_FALSE(Shown("Test Ad Overlay/Consent Form"));
}

TEST_F(TestAdOverlayTest, BannerViewsFollowTheStage) {
  // Both lambdas look the banner up again on each call, so no pointer is kept across frames in
  // which the overlay may rebuild it.
  auto banner = [this] {
    return Find("Test Ad Overlay/Banner");
  };
  auto caption = [&] {
    return banner()->children()[0]->GetComponent<engine::Text>()->text();
  };
  BannerView view;
  view.network = "first network";
  view.kind = "Banner";
  view.x = 40;
  view.y = 1700;
  view.width = 1000;
  view.height = 150;
  view.visible = true;
  // The stage hands out the id. It is kept in the view because the later updates and the removal
  // name the banner by it.
  view.id = networks_->stage().AddBanner(view);
  Frames(3);
  ASSERT_TRUE(Shown("Test Ad Overlay/Banner"));
  EXPECT_EQ(banner()->GetComponent<engine::RectTransform>()->anchoredPosition(),
            (engine::Vec2{40.f, 1700.f}));
  EXPECT_EQ(caption(), "Test Banner - first network (1000x150)");

  view.kind = "MREC";
  view.y = 600;
  view.height = 300;
  networks_->stage().UpdateBanner(view);
  Frames(1);
  EXPECT_EQ(banner()->GetComponent<engine::RectTransform>()->anchoredPosition(),
            (engine::Vec2{40.f, 600.f}));
  EXPECT_EQ(caption(), "Test MREC\nfirst network\n1000x300");

  view.visible = false;
  networks_->stage().UpdateBanner(view);
  Frames(1);
  EXPECT_FALSE(Shown("Test Ad Overlay/Banner"));
  view.visible = true;
  networks_->stage().UpdateBanner(view);
  Frames(1);
  EXPECT_TRUE(Shown("Test Ad Overlay/Banner"));
  networks_->stage().RemoveBanner(view.id);
  Frames(1);
  EXPECT_FALSE(Shown("Test Ad Overlay/Banner"));
}

}  // namespace
}  // namespace platform::ads
