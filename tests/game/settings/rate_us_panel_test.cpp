/*
 * Drives the rate-us panel through its stars and buttons and checks the stored rating, the review
 * request and the hand-over to the win panel. A tap only sets a temporary choice, which submitting
 * stores. Submitting and closing both shrink the panel away before the win panel follows, so the
 * tests run 1.2 seconds before they look at the outcome.
 */
#include "game/settings/rate_us_panel.h"

#include <gtest/gtest.h>

#include "game/endgame/endgame_controller.h"
#include "game/settings/star_rate.h"
#include "tests/game/shop/shop_fixture.h"

namespace inkway::testing {
namespace {

// The rate-us panel of the game flow scene with five stars; a win is on screen behind it.
class RateUsPanelTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // The panel, its buttons and its stars are put together in one construction block. StartGame
    // runs only after the block ends, with the panel already registered in screens.
    engine_.BeginConstruction();
    engine::GameObject* object = engine_.CreateObject("Rate Us", scene_);
    panel_ = object->AddComponent<RateUsPanel>();
    panel_->RateCoverPanel = engine_.CreateObject("Cover", object);
    panel_->RatePanel = engine_.CreateObject("Panel", object);
    panel_->rateButton = TwoState("Rate", panel_->RatePanel.get());
    panel_->closeRateButton =
        engine_.CreateObject("Close", panel_->RatePanel.get())->AddComponent<engine::Button>();
    for (int rate = 1; rate <= 5; ++rate) {
      engine::GameObject* star =
          engine_.CreateObject("Star " + std::to_string(rate), panel_->RatePanel.get());
      star->AddComponent<engine::Image>();
      auto* component = star->AddComponent<StarRate>();
      component->rate = rate;
      component->whiteStar = {"button_grey"};
      component->yellowStar = {"icon_star"};
      panel_->starList.push_back(component);
    }
    game_->screens.rateUsController = panel_;
    engine_.EndConstruction();
    StartGame();
  }

  // Ratings count from 1 but the list from 0, so Tap(4) reaches starList[3]; a rate outside 1 to 5
  // would index past the list. The star's handler is called directly, without a pointer or hit
  // test.
  void Tap(int rate) { panel_->starList[static_cast<std::size_t>(rate - 1)]->OnPointerDown({}); }
  std::vector<bool> Lit() const {
    std::vector<bool> lit;
    for (const auto& star : panel_->starList) lit.push_back(star->isLit());
    return lit;
  }
  bool WinPanel() const { return game_->screens.endgameController->winPanelRunning(); }

  RateUsPanel* panel_ = nullptr;
};

TEST_F(RateUsPanelTest, FourStarsAreStoredStartTheReviewAndThenTheWinPanel) {
  panel_->ShowRatePanel();
  EXPECT_TRUE(panel_->RatePanel->activeSelf());
  EXPECT_FALSE(panel_->rateButton->isOn);
  Tap(4);
  EXPECT_EQ(Lit(), std::vector<bool>({true, true, true, true, false}));
  EXPECT_TRUE(panel_->rateButton->isOn);
  EXPECT_EQ(panel_->currentTempRate, 4);
  EXPECT_TRUE(log_.Contains("Click star: 4"));
  // Goes through the button's click event and so covers its wiring too; the next test calls the
  // handler directly.
  panel_->rateButton->button->onClick.Invoke();
  // The rating is stored as soon as the button is pressed, before the panel has shrunk.
  EXPECT_EQ(store_->GetInt("rate", 0), 4);
  EXPECT_TRUE(log_.Contains("no in-app review controller")) << "the review was asked for";
  EXPECT_TRUE(panel_->RatePanel->activeSelf()) << "the panel shrinks away first";
  RunSeconds(1.2);
  EXPECT_FALSE(panel_->RatePanel->activeSelf());
  EXPECT_FALSE(panel_->RateCoverPanel->activeSelf());
  EXPECT_TRUE(WinPanel());
}

TEST_F(RateUsPanelTest, ThreeStarsAreStoredWithoutAReview) {
  panel_->ShowRatePanel();
  Tap(3);
  panel_->OnClickRateButton();
  EXPECT_EQ(store_->GetInt("rate", 0), 3);
  // Four stars ask for a review and three do not, so these two tests hold both sides of the limit.
  EXPECT_FALSE(log_.Contains("in-app review"));
}

TEST_F(RateUsPanelTest, ClosingStoresNothingAndStillShowsTheWinPanel) {
  panel_->ShowRatePanel();
  Tap(5);
  panel_->closeRateButton->onClick.Invoke();
  RunSeconds(1.2);
  // The fallback is -1 but 0 is expected, so the key has to exist and hold 0; the five tapped
  // stars were not stored.
  EXPECT_EQ(store_->GetInt("rate", -1), 0);
  EXPECT_TRUE(WinPanel());
}

TEST_F(RateUsPanelTest, EachShowingStartsWithoutAChoiceAndASubmitBeforeAStarIsIgnored) {
  panel_->ShowRatePanel();
  Tap(2);
  panel_->OnClickRateButton();
  RunSeconds(1.2);
  RunFrames(5);
  panel_->ShowRatePanel();
  EXPECT_EQ(Lit(), std::vector<bool>(5, false));
  EXPECT_EQ(panel_->currentTempRate, 0);
  // With no star chosen, a submit must leave the earlier rating of 2 alone and not overwrite it
  // with 0.
  panel_->OnClickRateButton();
  EXPECT_EQ(store_->GetInt("rate", 0), 2);
  // Waits as long as the other tests allow for closing, so a panel still active now was not told
  // to close.
  RunSeconds(1.2);
  EXPECT_TRUE(panel_->RatePanel->activeSelf()) << "nothing was submitted";
}

TEST_F(RateUsPanelTest, PressesWhileThePanelShrinksShowTheWinPanelOnce) {
  panel_->ShowRatePanel();
  Tap(5);
  panel_->OnClickRateButton();
  // These presses all come before any time passes, while the panel is still closing after the
  // first submit. The stored rating has to stay 5.
  panel_->OnClickRateButton();
  panel_->closeRateButton->onClick.Invoke();
  Tap(1);
  RunSeconds(1.2);
  EXPECT_EQ(store_->GetInt("rate", 0), 5);
  EXPECT_TRUE(WinPanel());
  // WinPanel() would be true after one request or several, so the log count is what shows a single
  // one.
  EXPECT_EQ(log_.Count("RateUsPanel: win panel"), 1);
  EXPECT_FALSE(log_.Contains("Win panel already showing"));
}

}  // namespace
}  // namespace inkway::testing
