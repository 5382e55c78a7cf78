/*
 * Runs the rating panel from its opening to the win panel that follows it. Hovering keeps a
 * provisional rating, the rate button stores it, and both buttons end in HideRatePanel. When the
 * shrink finishes, ShowWinPanelAfterHide hands over to the end-of-level controller. The hiding_
 * flag blocks input during the shrink, so one showing leads to one handover.
 */
#include "game/settings/rate_us_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tween_manager.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/settings_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/button_change_state.h"
#include "game/settings/star_rate.h"
#include "game/settings/ui_sound.h"
#include "sdk/foundation/store/in_app_review_controller.h"

namespace inkway {
namespace {

constexpr float kAnimationSeconds = 1.f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void RateUsPanel::Reflect(engine::TypeBuilder<RateUsPanel>& t) {
  t.Field("RateCoverPanel", &RateUsPanel::RateCoverPanel)
      .Field("RatePanel", &RateUsPanel::RatePanel)
      .Field("rateButton", &RateUsPanel::rateButton)
      .Field("closeRateButton", &RateUsPanel::closeRateButton)
      .Field("starList", &RateUsPanel::starList)
      .Field("inappReviewController", &RateUsPanel::inappReviewController);
}

void RateUsPanel::Awake() {
  if (rateButton) {
    // Cleared first so that a press runs this panel's handler once and no listener added earlier.
    rateButton->RemoveAllEventButton();
    rateButton->AddEventOnClickButton(engine::Bind(this, &RateUsPanel::OnClickRateButton));
  }
  if (closeRateButton) {
    closeRateButton->onClick.RemoveAllListeners();
    closeRateButton->onClick.AddListener(engine::Bind(this, &RateUsPanel::OnClickCloseButton));
  }
  SetActive(RateCoverPanel, false);
  SetActive(RatePanel, false);
}

void RateUsPanel::ShowRatePanel() {
  engine::Log::Info("RateUsPanel ShowRatePanel");
  hiding_ = false;
  // Each showing starts from no choice, so a press on the rate button before a star stores
  // nothing rather than a rating the player gave some levels ago.
  currentTempRate = 0;
  if (rateButton) rateButton->ChangeState(false);
  SetActive(RatePanel, true);
  SetActive(RateCoverPanel, true);
  if (RatePanel) {
    RatePanel->transform().SetLocalScale({0.f, 0.f, 1.f});
    engine::TweenManager& tweens = Services(engine()).tweens;
    // A shrink may still be running on this transform, and two scale tweens would pull it in
    // opposite directions.
    tweens.Kill(RatePanel->transform());
    tweens.Scale(RatePanel->transform(), 1.f, kAnimationSeconds).SetEase(engine::Ease::InOutBack);
  }
  for (const auto& star : starList) {
    if (star) star->ShowStar(false);
  }
}

void RateUsPanel::OnHoverStarRate(int rate) {
  if (hiding_) return;
  if (rateButton) rateButton->ChangeState(rate > 0);
  currentTempRate = rate;
  for (std::size_t i = 0; i < starList.size(); ++i) {
    // Rate 3 lights indexes 0 to 2, and rate 0 lights none. The cast matters: compared as
    // unsigned, the -1 from rate 0 would become a huge number and light every star.
    if (starList[i]) starList[i]->ShowStar(static_cast<int>(i) <= rate - 1);
  }
}

void RateUsPanel::OnClickRateButton() {
  if (hiding_) return;
  GameAnalytics::LogButtonClick("rate_us", "button_rate_us");
  if (currentTempRate <= 0) {
    // The button takes presses in its off look; without a star there is nothing to submit.
    engine::Log::Info("Rate us: no star chosen yet");
    return;
  }
  PlayUiSound(engine(), "Coin");
  // Stored before the review is attempted, so the rating is kept even if no review controller is
  // found.
  PlayerProgress(Services(engine()).store).Set(stored::kRate, currentTempRate);
  // Four or five stars go on to the store review; one to three are only stored.
  if (currentTempRate > 3) {
    if (!inappReviewController) {
      inappReviewController = engine().FindObjectOfType<VelmorFoundation::InAppReviewController>();
    }
    if (inappReviewController) {
      inappReviewController->StartReview();
    } else {
      engine::Log::Warning("Rate us: no in-app review controller in the scene");
    }
  }
  // Reached with or without a review, since the player still has to get to the win panel.
  HideRatePanel();
}

void RateUsPanel::OnClickCloseButton() {
  if (hiding_) return;
  GameAnalytics::LogButtonClick("rate_us", "button_close_rate");
  PlayUiSound(engine(), "ButtonClick");
  HideRatePanel();
}

void RateUsPanel::HideRatePanel() {
  // Set before the animation starts, so a second press within that second neither logs another
  // click nor starts another hide.
  hiding_ = true;
  if (!RatePanel) {
    // With no panel to shrink there is no tween to wait for, so the handover happens at once.
    ShowWinPanelAfterHide();
    return;
  }
  engine::TweenManager& tweens = Services(engine()).tweens;
  tweens.Kill(RatePanel->transform());
  tweens.Scale(RatePanel->transform(), 0.f, kAnimationSeconds)
      .SetEase(engine::Ease::InOutBack)
      .OnComplete([self = engine::Ref<RateUsPanel>(this)] {
        // The panel may be destroyed before the tween completes. The captured Ref is tested for
        // that, where a bare this would dangle.
        if (self) self->ShowWinPanelAfterHide();
      });
}

void RateUsPanel::ShowWinPanelAfterHide() {
  SetActive(RatePanel, false);
  SetActive(RateCoverPanel, false);
  // Cleared before the lookups below, so the early return cannot leave the panel deaf to presses
  // at its next showing.
  hiding_ = false;
  engine::Log::Info("RateUsPanel: win panel");
  const SettingsFlow* game = SettingsFlow::Current();
  EndgameController* endgame = game != nullptr ? game->endgame() : nullptr;
  if (endgame == nullptr) {
    engine::Log::Warning("Rate us: no end-of-level controller to show the win panel");
    return;
  }
  endgame->DelayShowWinPanel();
}

}  // namespace inkway
