/*
 * Carries a won level from the request to show the win panel to the screen that follows it. A
 * short wait leads to a set-up step that wires the buttons and works out the rewards; a press then
 * passes through an ad outcome into the coin flight, the counting of the balance and the close,
 * which picks the next screen. win_running_ covers that whole span, while win_busy_ covers a
 * single press until its outcome. The plain reward must be set before the multiplied one is
 * derived from it. The balance is written to the store once, after the count has finished, so a
 * run stopped earlier pays nothing.
 */
#include "game/endgame/endgame_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/assets/addressable_loader.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/endgame/panel_motion.h"
#include "game/endgame/win_popup_controller.h"
#include "game/flow/endgame_flow.h"
#include "game/flow/level_controller.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/button_change_state.h"
#include "game/settings/rate_us_panel.h"
#include "game/shop/shop_database.h"

namespace inkway {
namespace {

using engine::Ease;

void ButtonClick(const char* name) {
  GameAnalytics::LogButtonClick("endgame", name);
}

template <class T>
void SetOwnerActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

// ---- set-up and helpers ----------------------------------------------------------------------

void EndgameController::Awake() {
  // The slider stays still until DelayShowWinPanelRoutine clears this flag, since FixedUpdate
  // already runs before any win.
  isStoppedRoll = true;
  if (panelWinGame) panelWinGame->SetActive(false);
  if (panelAskLevelBonus) panelAskLevelBonus->SetActive(false);
  if (panelRewardClaim) panelRewardClaim->SetActive(false);
  if (levelRewardData != nullptr) return;
  const ShopDatabase* catalogue = game() != nullptr ? game()->Catalogue() : nullptr;
  // A refused table logged itself; wins then go on without item rewards.
  levelRewardData =
      LevelRewardDataLoader::LoadFromAssets(Services(engine()).assets.assets_root(), catalogue,
                                            engine().service<engine::ParsedTextCache>())
          .data;
}

// Looked up on each call and not cached, so code that resumes after a wait or an ad asks for the
// flow again. The result may be null, and callers test for that.
EndgameFlow* EndgameController::game() const {
  return EndgameFlow::Current();
}

AdsController* EndgameController::ads() const {
  const EndgameFlow* g = game();
  return g != nullptr ? g->adsController() : nullptr;
}

// The result is a reference, so a missing ads controller needs a fallback to refer to.
FullscreenAds& EndgameController::network() const {
  const AdsController* rules = ads();
  return rules != nullptr ? rules->mediation() : MediationFullscreenAds();
}

std::int32_t EndgameController::StoredCoins() const {
  return PlayerProgress(Services(engine()).store).Get(stored::kCoin);
}

// The flow's own level controller decides when there is one; the static instance is asked only
// without it, and with neither the level counts as a regular one.
bool EndgameController::IsBonusLevel() const {
  const EndgameFlow* g = game();
  if (g != nullptr && g->currentLevelController() != nullptr) {
    return g->currentLevelController()->isLevelBonus;
  }
  return LevelController::instance != nullptr && LevelController::instance->isLevelBonus;
}

void EndgameController::PlaySound(const char* name) {
  Services(engine()).audio.Play(name);
}

std::int32_t EndgameController::CoinRewardPerGame() {
  // An empty or reversed range ends here, which also keeps the modulo below from dividing by zero.
  if (maxCoinPerGame <= minCoinPerGame) return minCoinPerGame;
  const std::int32_t level = game() != nullptr ? game()->currentLevel() : 0;
  // The product is taken before the xor, and unsigned arithmetic wraps, so every level value gives
  // a usable seed. The same level seeds the same sequence, and only its first number is drawn.
  std::mt19937 generator(0x1A2B3C4Du ^ static_cast<std::uint32_t>(level) * 2654435761u);
  // The difference is taken in 64 bits, so widely separated bounds cannot overflow. With the
  // defaults 20 and 41 the span is 21, the remainder runs from 0 to 20 and the reward from 20 to
  // 40.
  const std::uint64_t span =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(maxCoinPerGame) - minCoinPerGame);
  return static_cast<std::int32_t>(minCoinPerGame + static_cast<std::int64_t>(generator() % span));
}

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped at both
// ends. A balance of 2147483640 plus 50 gives 2147483647.
std::int32_t EndgameController::AddCoins(std::int32_t balance, std::int32_t value) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + value;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum > kMax ? kMax : (sum < kMin ? kMin : sum));
}

void EndgameController::SetButtonsEnabled(const engine::Ref<engine::Button>& a,
                                          const engine::Ref<engine::Button>& b, bool enabled) {
  if (a) a->set_interactable(enabled);
  if (b) b->set_interactable(enabled);
}

// ---- entry and showing -----------------------------------------------------------------------

void EndgameController::ShowWinPanel() {
  EndgameFlow* g = game();
  if (g == nullptr) {
    engine::Log::Error("ShowWinPanel without a game controller");
    return;
  }
  const std::int32_t level = g->currentLevel();
  engine::Log::Info("Check condition show rate: " + std::to_string(level / 5) + " --- " +
                    std::to_string(level % 5));
  // From level 0 up, just 0, 5, 10 and 15 pass the first two tests, and a bonus level is turned
  // away even then.
  if (level < 20 && level % 5 == 0 && !IsBonusLevel()) {
    const std::int32_t rate = g->rateGame();
    // A null pointer here covers both a rating above 3 and a flow without the panel; in either
    // case the win panel follows directly.
    if (RateUsPanel* rateUs = rate <= 3 ? g->rateUsPanel() : nullptr) {
      // The rate-us panel starts the win panel itself when it closes.
      rateUs->ShowRatePanel();
      return;
    }
    engine::Log::Info("Rate is over 3: " + std::to_string(rate));
  }
  DelayShowWinPanel();
}

void EndgameController::DelayShowWinPanel() {
  // Covers the one-second wait as well as the visible panel, so a repeated request for the same
  // win starts no second routine and cannot pay twice.
  if (win_running_) {
    engine::Log::Warning("Win panel already showing for this win");
    return;
  }
  // Set before the routine starts, so the routine never runs without it. If the start is refused
  // the flag is taken back, or every later win would be turned away above.
  win_running_ = true;
  if (!StartRoutine(DelayShowWinPanelRoutine())) win_running_ = false;
}

engine::Routine EndgameController::DelayShowWinPanelRoutine() {
  engine::Log::Info("Gotta show win panel right now");
  // Puts away coins that an interrupted flight may have left on screen.
  for (const auto& coin : coinsFly) {
    if (coin) coin->SetActive(false);
  }
  co_await engine::WaitForSeconds(1.f);

  engine::AudioManager& audio = Services(engine()).audio;
  audio.Stop("RaceComplete");
  audio.Play("RaceComplete");
  win_busy_ = false;
  // The callbacks hold a Ref and test it when they fire, since a click or the end of a motion can
  // come after this component is gone.
  const engine::Ref<EndgameController> self(this);
  if (viewAdsButton) {
    // The panel is reused from win to win, so old handlers are cleared first; otherwise one press
    // would run the handler several times.
    viewAdsButton->onClick.RemoveAllListeners();
    viewAdsButton->onClick.AddListener([self] {
      if (self) self->OnPressViewAdsButton();
    });
  }
  if (declineButton) {
    declineButton->onClick.RemoveAllListeners();
    declineButton->onClick.AddListener([self] {
      if (self) self->OnPressDeclineButton();
    });
  }
  SetButtonsEnabled(viewAdsButton, declineButton, true);
  // DoFlyCoin shrinks both buttons to nothing at the end of a win, so they have to grow back here.
  for (const auto& button : {viewAdsButton, declineButton}) {
    if (button) ScaleObject(engine(), &button->gameObject(), 1.f, 0.5f, Ease::OutQuad);
  }
  if (viewAdsButton) {
    if (auto* look = viewAdsButton->gameObject().GetComponent<ButtonChangeState>()) {
      look->ChangeOffText("", false);
      look->ChangeContentState(true);
      look->ChangeState(true);
    }
  }
  isStoppedRoll = false;
  if (invText) invText->set_text(std::to_string(StoredCoins()));

  const bool bonus = IsBonusLevel();
  // A bonus level pays a flat 50; other levels get the amount tied to their number. This must come
  // before CheckBonusCoinShow, which multiplies it.
  currentReward = bonus ? 50 : CoinRewardPerGame();
  if (rewardCoinText) rewardCoinText->set_text(std::to_string(currentReward));
  // The multiplied reward follows at once, not at the next physics step: a press in the very
  // next frame must see (and be paid) this win's amount, never the previous win's.
  CheckBonusCoinShow();
  SetUpRewardStrip(game() != nullptr ? game()->currentLevel() : 0, bonus);

  if (panelWinGame) {
    panelWinGame->SetActive(true);
    // The panel starts oversized and settles to 1; CloseWinPanel plays the same motion backwards.
    panelWinGame->transform().SetLocalScale({1.2f, 1.2f, 1.f});
    ScaleObject(engine(), panelWinGame.get(), 1.f, 0.5f, Ease::OutQuad, [self] {
      if (self) self->ShowWinPopupSuccess();
    });
  }
}

void EndgameController::ShowWinPopupSuccess() {
  // This runs when the half-second scaling ends; if the panel has been hidden by then, as Dismiss
  // does, nothing is switched on.
  if (!panelWinGame || !panelWinGame->activeInHierarchy()) return;
  if (auto* popup = panelWinGame->GetComponent<WinPopupController>()) {
    popup->EnableShowHideBannerController();
  }
}

// ---- the multiplier slider -------------------------------------------------------------------

void EndgameController::FixedUpdate() {
  // The rays keep turning even when the slider is stopped. The slider moves before the amount is
  // worked out, so label and slider agree within one step.
  DoRotateImage();
  if (!isStoppedRoll) DoSlideRandom();
  CheckBonusCoinShow();
}

void EndgameController::DoRotateImage() {
  // Scaled by the time step, so the turn rate stays at 50 per second whatever the length of a
  // step.
  const float step = 50.f * engine().time().delta_time();
  for (const auto& rays : {coinSpinBackground, bonusSpinBackground}) {
    if (rays) rays->transform().SetLocalEulerZ(rays->transform().localEulerZ() + step);
  }
}

void EndgameController::DoSlideRandom() {
  if (!sliderRandom) return;
  // The sine swings the value between -3 and 3 and back. At the default speed of 2.5 a full swing
  // takes about 2.5 seconds, and because it follows the running clock it does not begin at the
  // centre for each win.
  sliderRandom->set_value(3.f * std::sin(engine().time().time() * speedRandom));
}

float EndgameController::sliderConvertValue(float i) {
  // The sign is dropped, so both halves of the slider pay alike: -1 counts as 1.
  return std::fabs(i);
}

int EndgameController::MultiplierFor(float magnitude) const {
  // The default ranges all start at 0 and lie inside one another, so the narrowest must be tested
  // first. Only the upper bound is read. A magnitude of 1.0 exceeds 0.45 but not 1.2, so it stops
  // at index 1 and gives 5 - 1 = 4. A list with fewer than two entries is skipped.
  const std::vector<float>* ranges[] = {&x5Range, &x4Range, &x3Range, &x2Range};
  for (int i = 0; i < 4; ++i) {
    if (ranges[i]->size() >= 2 && magnitude <= (*ranges[i])[1]) return 5 - i;
  }
  return 0;
}

void EndgameController::CheckBonusCoinShow() {
  if (!sliderRandom) return;
  const int multiplier = MultiplierFor(sliderConvertValue(sliderRandom->value()));
  // Outside every range the last amount and its label stay as they were.
  if (multiplier == 0) return;
  // Multiplied in 64 bits and capped at the 32-bit maximum. A reward of 30 at x4 gives 120.
  const std::int64_t reward = std::int64_t{currentReward} * multiplier;
  currentAdsReward = static_cast<std::int32_t>(
      std::min<std::int64_t>(reward, std::numeric_limits<std::int32_t>::max()));
  if (coinAdsText) coinAdsText->set_text(std::to_string(currentAdsReward));
}

// ---- the two presses -------------------------------------------------------------------------

void EndgameController::OnPressViewAdsButton() {
  if (win_busy_) return;
  engine::Log::Info("OnPressViewAdsButton");
  // FixedUpdate goes on recomputing the amount while the ad is open, so DoSlideRandom must stop
  // moving the slider now for the amount seen at the press to be the one paid.
  isStoppedRoll = true;
  ButtonClick("button_bonus_coin");
  PlaySound("ButtonClick");
  EndgameFlow* g = game();
  AdsController* rules = ads();
  // win_busy_ is not set yet on this path, so both buttons still answer and the player can try
  // again or decline.
  if (g == nullptr || rules == nullptr || !network().IsRewardedAvailable()) {
    if (g != nullptr) {
      g->set_isPlayAds(false);
      g->OnNoAdsAvailable();
    }
    return;
  }
  if (auto* look = viewAdsButton->gameObject().GetComponent<ButtonChangeState>()) {
    look->ChangeState(true);
    look->ChangeContentState(true);
    look->ChangeOffText("", false);
  }
  // Until the ad's outcome neither button answers.
  win_busy_ = true;
  SetButtonsEnabled(viewAdsButton, declineButton, false);
  g->TempMuteAudio();
  g->set_isPlayAds(true);
  const engine::Ref<EndgameController> self(this);
  // The three callbacks are three different outcomes. The first pays the multiplied amount, the
  // second the plain one, and the third pays nothing and hands the buttons back. With a reward of
  // 30 at x4 they pay 120, 30 and 0.
  rules->ShowRewardedAds(
      "Claim_Bonus_Coin",
      [self] {
        if (!self) return;
        GameAnalytics::RewardedAdsSuccess("end_game_bonus_coin_success");
        // The large reward label switches to the multiplied amount, so it matches the coins about
        // to be counted.
        if (self->rewardCoinText) {
          self->rewardCoinText->set_text(std::to_string(self->currentAdsReward));
        }
        self->StartFlyCoin(self->currentAdsReward);
      },
      [self] {
        if (!self) return;
        GameAnalytics::RewardedAdsSuccess("end_game_bonus_coin_failed");
        // An ad that could not be shown is no reason to lose the level's own reward.
        self->StartFlyCoin(self->currentReward);
      },
      [self] {
        if (!self) return;
        if (EndgameFlow* game = self->game()) game->OnFailedAdsText();
        self->win_busy_ = false;
        self->SetButtonsEnabled(self->viewAdsButton, self->declineButton, true);
      });
}

void EndgameController::OnPressDeclineButton() {
  if (win_busy_) return;
  // Taken at once, unlike in the other handler, because no branch below gives the buttons back:
  // they all lead to the payment.
  win_busy_ = true;
  engine::Log::Info("OnPressDeclineButton");
  isStoppedRoll = true;
  ButtonClick("button_no_thanks");
  PlaySound("ButtonClick");
  SetButtonsEnabled(viewAdsButton, declineButton, false);
  AdsController* rules = ads();
  const engine::Ref<EndgameController> self(this);
  // One payment serves both interstitial callbacks and the case without an ad, so the plain reward
  // does not hang on how the ad went.
  auto pay = [self] {
    if (self) self->StartFlyCoin(self->currentReward);
  };
  if (rules != nullptr && network().IsInterstitialAvailable()) {
    rules->ShowInterAds("No_Claim_Bonus_Coin", pay, pay);
    return;
  }
  engine::Log::Info("No Thanks has no ADS");
  if (EndgameFlow* g = game()) g->set_isPlayAds(false);
  pay();
}

// ---- coins -----------------------------------------------------------------------------------

void EndgameController::StartFlyCoin(std::int32_t coinValue) {
  win_busy_ = true;
  SetButtonsEnabled(viewAdsButton, declineButton, false);
  StartRoutine(DoFlyCoin(coinValue));
}

// Works in two stages: the coins spread from the centre to their start places for one second, then
// move to the end point while they fade.
engine::Routine EndgameController::DoFlyCoin(std::int32_t coinValue) {
  for (const auto& button : {viewAdsButton, declineButton}) {
    if (!button) continue;
    // With its handler gone a shrinking button can do nothing more; the next win attaches a new
    // one.
    button->onClick.RemoveAllListeners();
    ScaleObject(engine(), &button->gameObject(), 0.f, 0.5f, Ease::OutQuad);
  }
  for (std::size_t j = 0; j < coinsFly.size(); ++j) {
    engine::GameObject* coin = coinsFly[j].get();
    if (coin == nullptr) continue;
    coin->SetActive(true);
    // The reset must come before the target is read, because a coin without a start place takes
    // its own current position as the target and so stays at the centre.
    coin->transform().SetLocalPosition({0.f, 0.f, 0.f});
    auto* image = coin->GetComponent<engine::Image>();
    // The previous flight faded the coin to 0, so without this it would fly unseen.
    if (image != nullptr) image->set_alpha(1.f);
    const engine::GameObject* start = j < coinStartPos.size() ? coinStartPos[j].get() : nullptr;
    const engine::Vec3 to =
        start != nullptr ? start->transform().position() : coin->transform().position();
    const engine::Ref<EndgameController> self(this);
    MoveObject(engine(), coin, to, 1.f, Ease::OutBack, [self] {
      if (self) self->PlaySound("Coin");
    });
  }
  // As long as the spreading motion, so the second stage starts from the places the coins have
  // reached.
  co_await engine::WaitForSeconds(1.f);

  for (const auto& ref : coinsFly) {
    engine::GameObject* coin = ref.get();
    if (coin == nullptr) continue;
    if (coinsEndPos) {
      MoveObject(engine(), coin, coinsEndPos->transform().position(), 0.5f, Ease::Flash);
    }
    // The coin gets its own Ref because the fade ends later and the loop's raw pointer may no
    // longer be valid by then.
    const engine::Ref<engine::GameObject> hide(coin);
    FadeImage(engine(), coin->GetComponent<engine::Image>(), 0.f, 0.5f, Ease::InCubic, [hide] {
      if (hide) hide->SetActive(false);
    });
  }
  // The count starts together with the half-second fade and does not wait for it.
  StartRoutine(IncreaseCoin(coinValue));
}

engine::Routine EndgameController::IncreaseCoin(std::int32_t value) {
  // Read once, so the counted figures and the stored total rest on the same starting balance.
  const std::int32_t balance = StoredCoins();
  for (int i = 0; i < 50; ++i) {
    // Fifty steps cover the value whatever its size, rounded up. For 120, step 1 shows 3 more
    // coins (2.4 rounded up) and step 49 shows 118; the exact 120 follows after the loop.
    const float step = static_cast<float>(value) / 50.f * static_cast<float>(i);
    const std::int32_t shown = AddCoins(balance, static_cast<std::int32_t>(std::ceil(step)));
    if (invText) invText->set_text(std::to_string(shown));
    co_await engine::WaitForSeconds(0.01f);
  }
  const std::int32_t total = AddCoins(balance, value);
  if (invText) invText->set_text(std::to_string(total));
  // The one place where the win reaches the store. If Dismiss stops the routine during the count,
  // the old balance remains.
  PlayerProgress(Services(engine()).store).Set(stored::kCoin, total);
  // Leaves the final balance readable for a moment before the panel closes.
  co_await engine::WaitForSeconds(0.4f);
  CloseWinPanel();
}

// ---- closing and routing ---------------------------------------------------------------------

void EndgameController::Dismiss() {
  // Comes first, so no waiting routine can go on to store coins or close the panel into the next
  // screen.
  StopAllRoutines();
  for (const auto& panel : {panelWinGame, panelAskLevelBonus, panelRewardClaim}) {
    if (panel) panel->SetActive(false);
  }
  SetButtonsEnabled(viewAdsButton, declineButton, false);
  DestroySmokePreview();
  isStoppedRoll = true;
  // Cleared by hand because CloseWinPanel, which normally does it, is skipped; left set, it would
  // make DelayShowWinPanel refuse the next win.
  win_running_ = false;
  win_busy_ = false;
  claim_busy_ = false;
  bonus_busy_ = false;
}

void EndgameController::CloseWinPanel() {
  SetButtonsEnabled(viewAdsButton, declineButton, false);
  ButtonClick("close_win_panel");
  const engine::Ref<EndgameController> self(this);
  ScaleObject(engine(), panelWinGame.get(), 1.2f, 0.5f, Ease::OutQuad, [self] {
    if (!self) return;
    if (self->panelWinGame) self->panelWinGame->SetActive(false);
    // Cleared before the routing, so the next win can be shown from here on.
    self->win_running_ = false;
    EndgameFlow* g = self->game();
    if (g == nullptr) return;
    const std::int32_t level = g->currentLevel();
    // True for levels 9, 19, 29 and so on. It is tested before the item reward, so a level that
    // meets both conditions shows the bonus offer alone.
    if ((level + 1) % 10 == 0) {
      self->ShowAskBonusPanel();
    } else if (self->levelRewardData != nullptr &&
               self->levelRewardData->isClaimableReward(level) && !self->IsBonusLevel()) {
      self->ShowAskClaimItemPanel();
    } else {
      g->NextLevel(false);
    }
  });
}

// ---- fields ----------------------------------------------------------------------------------

void EndgameController::Reflect(engine::TypeBuilder<EndgameController>& t) {
  // The strings are separate from the member names, so renaming a member leaves its key unchanged.
  // State worked out at run time, such as currentReward and levelRewardData, is not listed.
  t.Field("panelWinGame", &EndgameController::panelWinGame)
      .Field("viewAdsButton", &EndgameController::viewAdsButton)
      .Field("declineButton", &EndgameController::declineButton)
      .Field("invText", &EndgameController::invText)
      .Field("minCoinPerGame", &EndgameController::minCoinPerGame)
      .Field("maxCoinPerGame", &EndgameController::maxCoinPerGame)
      .Field("coinStartPos", &EndgameController::coinStartPos)
      .Field("coinsEndPos", &EndgameController::coinsEndPos)
      .Field("coinsFly", &EndgameController::coinsFly)
      .Field("rewardCoinText", &EndgameController::rewardCoinText)
      .Field("coinSpinBackground", &EndgameController::coinSpinBackground)
      .Field("coinAdsText", &EndgameController::coinAdsText)
      .Field("grayRewardImage", &EndgameController::grayRewardImage)
      .Field("progressRewardImage", &EndgameController::progressRewardImage)
      .Field("progressRewardText", &EndgameController::progressRewardText)
      .Field("panelRewardClaim", &EndgameController::panelRewardClaim)
      .Field("imageReward", &EndgameController::imageReward)
      .Field("claimTitle", &EndgameController::claimTitle)
      .Field("claimRewardButton", &EndgameController::claimRewardButton)
      .Field("noClaimRewardButton", &EndgameController::noClaimRewardButton)
      .Field("outlineReward", &EndgameController::outlineReward)
      .Field("sliderRandom", &EndgameController::sliderRandom)
      .Field("speedRandom", &EndgameController::speedRandom)
      .Field("x5Range", &EndgameController::x5Range)
      .Field("x4Range", &EndgameController::x4Range)
      .Field("x3Range", &EndgameController::x3Range)
      .Field("x2Range", &EndgameController::x2Range)
      .Field("panelAskLevelBonus", &EndgameController::panelAskLevelBonus)
      .Field("ToBonusLevelButton", &EndgameController::ToBonusLevelButton)
      .Field("DeclineBonusLevelButton", &EndgameController::DeclineBonusLevelButton)
      .Field("bonusSpinBackground", &EndgameController::bonusSpinBackground)
      .Field("freeTag", &EndgameController::freeTag);
}

}  // namespace inkway
