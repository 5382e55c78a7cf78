/*
 * Checks the confirm popup's handling of time and of its two actions, and when the win popup's
 * banner may show. Opening the confirm popup freezes time; closing it runs the handlers given to
 * ShowPopup and puts the time scale back. The handlers write the time scale they see into calls_,
 * so one string comparison proves both the order of the calls and when time was restored.
 */
#include "game/endgame/confirm_popup_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/endgame/win_popup_controller.h"
#include "tests/support/engine_fixture.h"

namespace inkway {
namespace {

class ConfirmPopupTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    engine::GameObject* root = engine_.CreateObject("Confirm Popup");
    popup_ = root->AddComponent<ConfirmPopupController>();
    popup_->confirmPanelGO = engine_.CreateObject("Panel", root);
    popup_->confirmButton =
        engine_.CreateObject("Yes", popup_->confirmPanelGO.get())->AddComponent<engine::Button>();
    popup_->cancelButton =
        engine_.CreateObject("No", popup_->confirmPanelGO.get())->AddComponent<engine::Button>();
    popup_->headerText =
        engine_.CreateObject("Header", popup_->confirmPanelGO.get())->AddComponent<engine::Text>();
  }
  void Show(ConfirmPopupType type = ConfirmPopupType::ReplayLevel) {
    popup_->ShowPopup(
        type,
        [this] { calls_.push_back("confirm@" + std::to_string(engine_.time().time_scale())); },
        [this] { calls_.push_back("cancel@" + std::to_string(engine_.time().time_scale())); });
  }
  ConfirmPopupController* popup_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(ConfirmPopupTest, ConfirmRunsFrozenThenCancelAndRestoresTime) {
  Show();
  EXPECT_EQ(popup_->headerText->text(), "Are you sure to replay this level?");
  EXPECT_TRUE(popup_->confirmPanelGO->activeSelf());
  EXPECT_EQ(engine_.time().time_scale(), 0.f);
  // Confirming runs both actions: the confirm action while time still stands at 0, then the cancel
  // action once it is back at 1.
  popup_->confirmButton->onClick.Invoke();
  popup_->confirmButton->onClick.Invoke();  // a second tap before the popup is gone
  EXPECT_EQ(calls_, (std::vector<std::string>{"confirm@0.000000", "cancel@1.000000"}));
  EXPECT_FALSE(popup_->confirmPanelGO->activeSelf());
  EXPECT_EQ(engine_.time().time_scale(), 1.f);
}

TEST_F(ConfirmPopupTest, CancelRunsOnlyTheCancelActionOnce) {
  Show(ConfirmPopupType::Exit);
  EXPECT_EQ(popup_->headerText->text(), "Are you sure to exit?");
  popup_->cancelButton->onClick.Invoke();
  popup_->cancelButton->onClick.Invoke();
  EXPECT_EQ(calls_, (std::vector<std::string>{"cancel@1.000000"}));
}

TEST_F(ConfirmPopupTest, ClosingGivesBackTheTimeScaleItFound) {
  engine_.time().set_time_scale(0.5f);
  Show();
  // The second Show() finds a scale of 0, set by the first. Saving that value would leave the game
  // frozen after closing, so the 0.5 from before the first opening must survive.
  Show();  // opened again while open: handlers replaced, the found scale kept
  popup_->cancelButton->onClick.Invoke();
  EXPECT_EQ(calls_.size(), 1u);
  EXPECT_EQ(engine_.time().time_scale(), 0.5f);
}

TEST(WinPopupController, BannerShowsOnlyAfterPopInAndGoesWithThePanel) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  engine::GameObject* panel = engine.CreateObject("Win Panel");
  auto* popup = panel->AddComponent<WinPopupController>();
  // The banner is not a child of the panel, so hiding the panel does not hide it by itself; the
  // controller has to switch it off.
  popup->_objShowHideBanner = engine.CreateObject("Banner");
  popup->_objShowHideBanner->SetActive(false);
  engine.Frame(1.0 / 60.0);

  popup->EnableShowHideBannerController();
  EXPECT_TRUE(popup->_objShowHideBanner->activeSelf());
  panel->SetActive(false);
  EXPECT_FALSE(popup->_objShowHideBanner->activeSelf());
  panel->SetActive(true);  // shown again: no banner until the pop-in completes
  EXPECT_FALSE(popup->_objShowHideBanner->activeSelf());
}

}  // namespace
}  // namespace inkway
