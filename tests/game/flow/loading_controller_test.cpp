/*
 * Follows the loading screen from an empty bar to the hand-over to the game. AddLoading builds the
 * screen on top of the shared game scene, and the tests compare bar, label, stored settings and
 * game state with the expected schedule: 5 s up to 75%, another 0.75 s to 100%, then the car's
 * drive, after which the canvas is hidden. StartGame is not called, since starting the game is the
 * loading controller's own work here. Stored level, connection and consent flag are set before
 * AddLoading.
 */
#include "game/flow/loading_controller.h"

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/sdkglue/sdk_initializer.h"
#include "game/settings/test_panel_controller.h"
#include "tests/game/flow/game_flow_fixture.h"

namespace inkway::testing {
namespace {

// The loading screen over the game flow scene: its canvas, bar, text, pencil and car.
class LoadingControllerTest : public GameFlowTest {
 protected:
  void SetUp() override { GameFlowTest::SetUp(); }
  void TearDown() override {
    // A static flag: left on, it would make the next test start as if consent had already begun.
    SDKInitializer::isConsentStarted = false;
    GameFlowTest::TearDown();
  }

  LoadingController* AddLoading() {
    engine_.BeginConstruction();
    canvas_ = engine_.CreateObject("Loading Canvas");
    canvas_->AddComponent<engine::RectTransform>();
    // A root object of its own rather than a child of the canvas, so the controller stays active
    // when the canvas is hidden.
    loading_ = engine_.CreateObject("Loading")->AddComponent<LoadingController>();
    loading_->loadingCanvas = canvas_;
    loading_->loadingSlider = engine_.CreateObject("Bar", canvas_)->AddComponent<engine::Slider>();
    loading_->loadingText = engine_.CreateObject("Text", canvas_)->AddComponent<engine::Text>();
    loading_->pencilImage = engine_.CreateObject("Pencil", canvas_);
    loading_->carLoading = engine_.CreateObject("Car", canvas_);
    auto* car = loading_->carLoading->AddComponent<engine::RectTransform>();
    // With both anchors in the corner, the size delta is the car's plain size. The width of 280
    // fixes where the drive ends: 1080 - 280 = 800.
    car->SetAnchors({0.f, 0.f}, {0.f, 0.f});
    car->SetSizeDelta({280.f, 140.f});
    loading_->objShowHideBanner = engine_.CreateObject("Banner", canvas_);
    // Starts hidden so that finding it active later proves the loading controller switched it on.
    loading_->objShowHideBanner->SetActive(false);
    engine_.EndConstruction();
    return loading_;
  }

  float Bar() const { return loading_->loadingSlider->value(); }
  std::string Label() const { return loading_->loadingText->text(); }

  engine::GameObject* canvas_ = nullptr;
  LoadingController* loading_ = nullptr;
};

TEST_F(LoadingControllerTest, WithoutAnAppOpenAdTheBarTakesItsFullTime) {
  store_->SetInt("level", 2);
  AddLoading();
  RunFrames(1);
  EXPECT_EQ(Label(), "Loading 0%");
  // The first frame shows time zero, so after 150 more the bar stands at 2.5 of 5 s: 0.75 * 2.5 /
  // 5 = 0.375, shown as 38%.
  RunFrames(150);  // 2.5 s
  EXPECT_EQ(Label(), "Loading 38%");
  RunFrames(150);  // 5 s
  EXPECT_EQ(Label(), "Loading 75%");
  EXPECT_NEAR(Bar(), 0.75f, 1e-3f);
  EXPECT_FALSE(store_->HasKey("playedLevel")) << "the game initialises when the bar is full";
  // The last quarter takes 45 frames, 0.75 s, and the game is initialised at its end; the check
  // above shows that it had not happened earlier.
  RunFrames(45);  // 5.75 s
  EXPECT_EQ(Label(), "Loading 100%");
  EXPECT_EQ(Bar(), 1.f);
  // Saved progress and purchases exist before the car drives off.
  EXPECT_EQ(store_->GetInt("playedLevel", -1), 1);
  EXPECT_EQ(store_->GetString("purchased_car"), "0");
  EXPECT_TRUE(canvas_->activeSelf());
  RunSeconds(0.5);
  const float x = loading_->carLoading->transform().localPosition().x;
  EXPECT_GT(x, 0.f);
  EXPECT_LT(x, 800.f);
  // 1.1 s after the bar filled the drive is over; at 0.5 s the car was still somewhere between 0
  // and 800.
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(loading_->carLoading->transform().localPosition().x, 1080.f - 280.f);
  EXPECT_FALSE(canvas_->activeSelf());
  EXPECT_TRUE(loading_->objShowHideBanner->activeSelf());
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_EQ(game_->screens.levelText->text(), "Level 2");
}

TEST_F(LoadingControllerTest, AReadyAdAndAPreloadedLevelJumpToTheLastStretch) {
  AddLoading();
  bool ad_ready = false;
  // Captures by reference, so setting ad_ready later in the test is seen the next time the
  // controller asks.
  loading_->appOpenAdSettled = [&ad_ready] {
    return ad_ready;
  };
  // 29 frames are 0.483 s, and 0.75 * 0.483 / 5 = 0.0725, shown as 7%.
  RunFrames(30);  // the 30th frame shows 29 frames of the first 5 s
  EXPECT_EQ(Label(), "Loading 7%");
  ASSERT_TRUE(loading_->isLevelDataLoaded);
  ad_ready = true;
  RunFrames(1);
  const float start = Bar();
  EXPECT_NEAR(start, 0.075f, 0.01f);
  // The last stretch runs from wherever the bar stood to 1 in 45 frames. From 0.075, 23 frames
  // lead to 0.075 + 0.925 * 23 / 45, about 0.55; the other 22 complete it.
  RunFrames(23);
  EXPECT_NEAR(Bar(), start + (1.f - start) * 23.f / 45.f, 0.02f);
  RunFrames(22);
  EXPECT_EQ(Label(), "Loading 100%");
  EXPECT_EQ(store_->GetInt("playedLevel", -1), 1);
}

TEST_F(LoadingControllerTest, ConsentAlreadyStartedHandsOverWithoutAskingAgain) {
  SDKInitializer::isConsentStarted = true;
  AddLoading();
  // Covers the 5.75 s of the bar and the car's drive of at most 1.1 s, with a few frames left to
  // build the level.
  RunSeconds(7.0);
  EXPECT_TRUE(log_.Contains("Consent was started, not gonna init again"));
  EXPECT_TRUE(loading_->handedOver());
  EXPECT_EQ(game_->state(), GameState::WAITDRAW);
}

TEST_F(LoadingControllerTest, AnOfflineStartBuildsTheLevelOnceTheConnectionReturns) {
  engine_.app().SetReachabilityOverride(false);
  AddLoading();
  RunSeconds(7.0);
  ASSERT_TRUE(loading_->handedOver());
  EXPECT_TRUE(log_.Contains("Failed to connect internet OnStateLoading"));
  // The screen has already handed over, so this wait belongs to the game, which must stay in
  // LOADING with the panel up for as long as the connection is missing.
  RunSeconds(11.0);
  EXPECT_EQ(game_->state(), GameState::LOADING);
  EXPECT_TRUE(game_->screens.NoInternetPanel->activeSelf());
  engine_.app().SetReachabilityOverride(true);
  RunFrames(1);
  EXPECT_TRUE(log_.Contains("Connection is back: building the level"));
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW, 5));
  EXPECT_FALSE(game_->screens.NoInternetPanel->activeSelf());
  // Exactly one: the attempt made offline must not add a second level when the connection returns.
  EXPECT_EQ(LevelsOnScreen(), 1);
}

TEST_F(LoadingControllerTest, TheDeveloperPanelShowsOnlyInADevelopmentStart) {
  // The order matters: the service is added to the engine and not taken out again, so the pass
  // without it has to come first.
  for (const bool development : {false, true}) {
    if (development) engine_.AddService(std::make_unique<DevToolsEnabled>());
    // Switched on before each pass, so that the first one sees the panel being hidden and not
    // merely left hidden.
    game_->screens.testPanel->SetActive(true);
    AddLoading()->CompleteNow();
    EXPECT_EQ(game_->screens.testPanel->activeSelf(), development);
    EXPECT_TRUE(loading_->handedOver());
  }
}

}  // namespace
}  // namespace inkway::testing
