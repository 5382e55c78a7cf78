/*
 * Runs the course of play as a state machine: set_state switches drawing and the buttons and
 * starts what a state brings with it, such as the win panel and confetti on WIN or a restart on
 * LOSE. Restart, shop and skip requests go through the ad rules, which are reached over the shop
 * controller, and carry on in callbacks that test a Ref to this controller first. The level
 * object, the failure counter and the ad flag are shared by these paths. initGameController needs
 * `screens` wired and must run before the buttons respond.
 */
#include "game/flow/game_controller.h"

#include <string>
#include <utility>

#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/mediation_hooks.h"
#include "game/game_services.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/sdkglue/remote_config_manager.h"
#include "game/settings/button_change_state.h"
#include "game/settings/button_fx.h"
#include "game/settings/rate_us_panel.h"
#include "game/settings/setting_controller.h"
#include "game/shop/shop_controller.h"
#include "game/world/line_draw_controller.h"
#include "sdk/ads/app_open_ad_manager.h"

namespace inkway {

GameController* GameController::instance = nullptr;

namespace {

// A reference the scene left empty is skipped, so the callers need no test of their own.
void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// Takes a component but switches its whole game object, which is how the notice texts are shown
// and hidden.
template <class T>
void SetOwnerActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

void GameController::Awake() {
  // The controller that woke last is the one `instance` points to.
  instance = this;
}

void GameController::OnDestroy() {
  // Only the current holder clears the pointer; otherwise an older controller destroyed after a
  // new one woke would wipe the new one's entry.
  if (instance == this) instance = nullptr;
}

// ---- properties ----------------------------------------------------------------------------

void GameController::set_state(GameState value) {
  // Stamped on every call, even when the value equals the current state.
  state_changed_at_step_ = engine().time().fixed_step_count();
  if (value != GameState::LOADING) {
    engine::Log::Info("Change game state: " + GameStateName(value));
  }
  switch (value) {
    case GameState::LOADING:
      SetAllowToDraw(false);
      SetButtonInteractable(screens.settingButton, true);
      SetButtonInteractable(screens.shopButton, true);
      SetButtonInteractable(screens.restartButton, false);
      _state = value;
      return;
    case GameState::WAITDRAW:
      // The only state that turns drawing on; the other handled cases turn it off, PLAY included.
      SetAllowToDraw(true);
      SetButtonInteractable(screens.settingButton, true);
      SetButtonInteractable(screens.shopButton, true);
      SetButtonInteractable(screens.restartButton, false);
      _state = value;
      return;
    case GameState::PLAY:
      SetButtonInteractable(screens.settingButton, false);
      SetButtonInteractable(screens.shopButton, false);
      SetButtonInteractable(screens.restartButton, true);
      SetAllowToDraw(false);
      // The listeners run while _state still holds the previous value.
      if (!OnPlay.empty()) OnPlay.Raise();
      _state = value;
      return;
    case GameState::WIN:
      SetAllowToDraw(false);
      SetButtonInteractable(screens.restartButton, false);
      if (screens.endgameController) {
        screens.endgameController->ShowWinPanel();
      } else {
        engine::Log::Error("Game controller has no end-of-level controller");
      }
      FireConfettiesOnScreen();
      // A win ends the run of failures, which also hides the skip panel.
      set_currentFailedAttemp(0);
      SetButtonInteractable(screens.settingButton, false);
      SetButtonInteractable(screens.shopButton, false);
      // The listeners last for one run only: whoever wants to hear of the next PLAY has to
      // subscribe again after this.
      OnPlay.Clear();
      _state = value;
      return;
    case GameState::LOSE:
      SetAllowToDraw(false);
      SetButtonInteractable(screens.settingButton, false);
      SetButtonInteractable(screens.shopButton, false);
      SetButtonInteractable(screens.restartButton, false);
      OnPlay.Clear();
      // Stored before RestartLevel, which can rebuild the level before it returns; storing LOSE
      // afterwards would overwrite any state the rebuild sets.
      _state = value;
      RestartLevel();
      return;
    case GameState::POPUP:
      SetAllowToDraw(false);
      SetButtonInteractable(screens.restartButton, false);
      OnPlay.Clear();
      _state = value;
      return;
    case GameState::ENDGAME:
    default:
      // Neither ENDGAME nor an unknown value changes _state or the buttons.
      engine::Log::Warning("Recheck game state please: " + GameStateName(value));
      return;
  }
}

// Keeps the counter and the skip panel in step; writing _failAttemp directly would leave the panel
// as the old count had it.
void GameController::set_currentFailedAttemp(std::int32_t value) {
  // The skip offer comes with the third restart and stays until the counter is reset.
  SetObjectActive(screens.PanelSkipLevel, value > 2);
  _failAttemp = value;
}

// The flag and the cover go together. OnApplicationPause reads the flag to hold back the app-open
// ad while another ad runs.
void GameController::set_isPlayAds(bool value) {
  SetObjectActive(screens.AdsCoverPanel, value);
  _isPlayAds = value;
}

bool GameController::isConnectedInternet() {
  return engine().app().InternetReachable();
}

// ---- initialisation ------------------------------------------------------------------------

void GameController::initGameController() {
  // The setup can be repeated: listeners are removed before they are added and the old internet
  // loop is stopped before a new one starts, so no click or check is handled twice.
  set_currentFailedAttemp(0);
  OnPlay.Clear();
  set_state(GameState::LOADING);

  if (screens.restartButton) {
    screens.restartButton->onClick.RemoveAllListeners();
    // The handler holds a Ref and tests it on each click, in case the button outlives this
    // controller.
    screens.restartButton->onClick.AddListener([self = engine::Ref<GameController>(this)] {
      if (!self) return;
      GameAnalytics::LogButtonClick("maingame", "button_restart");
      self->ShowPopupConfirmRestartLevel();
    });
  }
  SetOwnerActive(screens.failedRewardAdsText, false);
  SetOwnerActive(screens.noAdsAvailableText, false);
  if (screens.settingButton) {
    screens.settingButton->onClick.RemoveAllListeners();
    screens.settingButton->onClick.AddListener([self = engine::Ref<GameController>(this)] {
      if (self && self->screens.settingController)
        self->screens.settingController->OpenSettingPanel();
    });
  }
  if (screens.btnSkipLevel) {
    screens.btnSkipLevel->onClick.RemoveAllListeners();
    screens.btnSkipLevel->onClick.AddListener(engine::Bind(this, &GameController::SkipLevel));
  }
  if (screens.btnNoSkipLevel) {
    screens.btnNoSkipLevel->onClick.RemoveAllListeners();
    screens.btnNoSkipLevel->onClick.AddListener(engine::Bind(this, &GameController::NoSkipLevel));
  }
  if (screens.shopButton) {
    screens.shopButton->onClick.RemoveAllListeners();
    screens.shopButton->onClick.AddListener(engine::Bind(this, &GameController::ShopButtonClick));
  }
  SetObjectActive(screens.PanelSkipLevel, false);
  const auto on_skip = engine::Bind(this, &GameController::OnSuccessSkipLevelAds);
  onSucessSkipLevelAds.Unsubscribe(on_skip);  // a second initialisation must not win twice
  onSucessSkipLevelAds.Subscribe(on_skip);

  MediationInitInterstitial();
  MediationInitRewardedAds();

  CheckPlayerPref();

  if (internet_check_) StopRoutine(internet_check_);
  internet_check_ = StartRoutine(InternetCheckLoop());

  SetObjectActive(screens.testPanel, false);
}

engine::Routine GameController::InternetCheckLoop() {
  // Checks first and waits afterwards, so the panel is right as soon as the loop starts. The loop
  // has no end of its own and runs until its routine is stopped.
  for (;;) {
    ConstantlyCheckInternet();
    co_await engine::WaitForSeconds(kInternetCheckInterval);
  }
}

// ---- restart, next level, skipping -----------------------------------------------------------

void GameController::ShowPopupConfirmRestartLevel() {
  if (!screens.confirmPopupController) {
    engine::Log::Error("Game controller has no confirm popup");
    return;
  }
  // The second callback is empty: when the popup calls it, nothing in this controller changes and
  // the level stays as it is.
  screens.confirmPopupController->ShowPopup(
      ConfirmPopupType::ReplayLevel,
      [self = engine::Ref<GameController>(this)] {
        if (self) self->RestartLevel();
      },
      [] {});
}

void GameController::RestartLevel() {
  SetButtonInteractable(screens.restartButton, false);
  StopRestartButtonShake();

  // Read before DestroyCurrentLevel, because isBonusGameEnd asks the level object and answers
  // false once that is gone. The lambda below keeps the value by copy for the same reason.
  const bool bonus = isBonusGameEnd();
  const int level = currentLevel();
  if (bonus) {
    GameAnalytics::LogLevelBonusFailed(level);
  } else {
    GameAnalytics::LogLevelFailed(level);
  }
  auto rebuild = [self = engine::Ref<GameController>(this), bonus] {
    if (!self) return;
    if (bonus) {
      self->SetupBonusScene(false);
    } else {
      self->SetupScene(false);
    }
  };

  PlaySound("ButtonClick");
  DestroyCurrentLevel();
  OnPlay.Clear();
  // Counted before the ad and the rebuild, so the skip offer is already decided when the level
  // returns: a counter of 2 becomes 3 here and shows the panel.
  set_currentFailedAttemp(currentFailedAttemp() + 1);

  if (screens.settingController) screens.settingController->TempMuteAudio();
  // The cover goes up before the ad is requested, as the old level is already gone and the new one
  // is not built yet.
  set_isPlayAds(true);
  AdsController* ads =
      screens.shopController ? screens.shopController->adsController.get() : nullptr;
  if (ads == nullptr) {
    engine::Log::Warning("No ad rules reachable from the shop; rebuilding without an ad");
    // No ad will run on this path, so the cover comes down before the rebuild.
    set_isPlayAds(false);
    rebuild();
    return;
  }
  // Both callbacks rebuild, so the player gets a level back whether or not the ad was shown; only
  // the first one logs a success.
  ads->ShowInterAds(
      "Restart",
      [rebuild] {
        GameAnalytics::InterstitialAdsSuccess("button_restart");
        rebuild();
      },
      rebuild);
}

// Tears down whatever is running and ends in LOADING without building a level, so a caller that
// wants to play on has to set up a scene afterwards.
void GameController::ClearPlay() {
  if (c_SetupScene) StopRoutine(c_SetupScene);
  c_SetupScene = {};
  if (confetti_run_) StopRoutine(confetti_run_);
  confetti_run_ = {};
  // A stopped ConfettiRun never reaches the line that lowers this flag; left up, it would block
  // the confetti of the next win.
  isFiredConfetties = false;
  for (const auto& confetti : screens.screenConfetties) {
    if (confetti) confetti->Stop(true);
  }
  if (screens.endgameController) screens.endgameController->Dismiss();
  if (screens.settingController) screens.settingController->EndShake();
  if (screens.drawController) screens.drawController->ClearAllLines();
  StopRestartButtonShake();
  DestroyCurrentLevel();
  OnPlay.Clear();
  set_currentFailedAttemp(0);
  set_isPlayAds(false);
  // The game may still be frozen by a pause or by an app-open ad that has not finished.
  ResumeTime();
  set_state(GameState::LOADING);
}

void GameController::ShopButtonClick() {
  GameAnalytics::LogButtonClick("maingame", "button_open_shop");
  AdsController* ads =
      screens.shopController ? screens.shopController->adsController.get() : nullptr;
  // Serves as both ad callbacks and as the path without ad rules, so the outcome of the ad never
  // decides whether the shop opens.
  auto open = [self = engine::Ref<GameController>(this)] {
    if (self) self->ShowShop();
  };
  if (ads == nullptr) {
    open();
    return;
  }
  // Built (hidden) before the ad, so the shop is whole on the first frame after it.
  screens.shopController->EnsureScreen();
  ads->ShowInterAds("Shop_Open", open, open);
}

void GameController::ShowShop() {
  if (screens.shopController) screens.shopController->ShowShop();
}

void GameController::NextLevel(bool isBonusLevel) {
  // After a bonus level the number stays: it was played between a level and its successor.
  if (!isBonusGameEnd()) set_currentLevel(currentLevel() + 1);
  // Has to follow the bonus check above, which needs the level object. Leaving level 7 for a bonus
  // level makes the number 8; leaving the bonus level keeps it at 8, and that level is set up
  // next.
  DestroyCurrentLevel();
  ClearDrawnLine();
  set_currentFailedAttemp(0);
  if (isBonusLevel) {
    SetupBonusScene(false);
  } else {
    SetupScene(false);
  }
}

void GameController::SkipLevel() {
  PlaySound("ButtonClick");
  GameAnalytics::LogButtonClick("maingame", "button_skip_level");
  AdsController* ads =
      screens.shopController ? screens.shopController->adsController.get() : nullptr;
  // Missing ad rules and a missing rewarded ad end in the same notice. The failure counter is left
  // alone, so the skip offer stays on screen.
  if (ads == nullptr || !ads->mediation().IsRewardedAvailable()) {
    OnNoAdsAvailable();
    return;
  }
  if (screens.btnSkipLevel) {
    if (auto* look = screens.btnSkipLevel->gameObject().GetComponent<ButtonChangeState>()) {
      look->ChangeState(true);
    }
  }
  GameAnalytics::ShowRewardedAds(isConnectedInternet(), "button_skip_level");
  // The callbacks can run after this controller is gone, so each one holds its own copy of the
  // Ref. Success goes through the event to OnSuccessSkipLevelAds, which wins the level; the other
  // two leave the game state alone.
  const engine::Ref<GameController> self(this);
  ads->ShowRewardedAds(
      "Skip_Level",
      [self] {
        GameAnalytics::RewardedAdsSuccess("button_skip_level_success");
        if (self) self->onSucessSkipLevelAds.Raise(true);
      },
      [self] {
        // An ad that could not be shown skips nothing: the level stays and the player is told.
        if (self) self->OnFailedAdsText();
      },
      [self] {
        if (self && self->screens.shopController) self->screens.shopController->OnFailWatchReward();
      });
}

// Called through the event that SkipLevel raises. Setting WIN ends the level like a played win,
// with the win panel and the confetti; the argument is not used.
void GameController::OnSuccessSkipLevelAds(bool) {
  set_currentFailedAttemp(0);
  set_state(GameState::WIN);
}

void GameController::NoSkipLevel() {
  PlaySound("ButtonClick");
  GameAnalytics::LogButtonClick("maingame", "button_no_skip_level");
  // Hides the offer, and since the count starts again at 0 it takes three more restarts to bring
  // it back.
  set_currentFailedAttemp(0);
}

// ---- notices and connectivity ---------------------------------------------------------------

void GameController::OnNoAdsAvailable() {
  // A call while the notice is up is dropped, so no second routine can hide the text early.
  if (isCDNoAdsAvailable) return;
  isCDNoAdsAvailable = true;
  // The routine lowers the flag at its end. If it could not start, nothing else would, and the
  // notice would be blocked from then on.
  if (!StartRoutine(ShowNotice(screens.noAdsAvailableText, &isCDNoAdsAvailable))) {
    isCDNoAdsAvailable = false;
  }
}

void GameController::OnFailedAdsText() {
  // This notice has a flag of its own, so both notices can be up at the same time.
  if (isCDFailedAdsText) return;
  isCDFailedAdsText = true;
  if (!StartRoutine(ShowNotice(screens.failedRewardAdsText, &isCDFailedAdsText))) {
    isCDFailedAdsText = false;
  }
}

// Serves both notices: `flag` points at the controller's member that guards the given text, so the
// controller has to live as long as the routine does.
engine::Routine GameController::ShowNotice(engine::Ref<engine::Text> text, bool* flag) {
  SetOwnerActive(text, true);
  co_await engine::WaitForSeconds(static_cast<float>(RemoteConfigManager::AlertTextShowSeconds()));
  SetOwnerActive(text, false);
  *flag = false;
}

void GameController::ConstantlyCheckInternet() {
  if (isConnectedInternet()) {
    HideNoInternetPanel();
  } else {
    ShowNoInternetPanel();
  }
}

void GameController::ShowNoInternetPanel() {
  SetObjectActive(screens.NoInternetPanel, true);
}

void GameController::HideNoInternetPanel() {
  SetObjectActive(screens.NoInternetPanel, false);
}

// ---- confetti, shake, pause -----------------------------------------------------------------

void GameController::FireConfettiesOnScreen() {
  // The flag stays up until ConfettiRun has finished, so another WIN within that time starts no
  // second run.
  if (isFiredConfetties) return;
  isFiredConfetties = true;
  confetti_run_ = StartRoutine(ConfettiRun());
  if (!confetti_run_) isFiredConfetties = false;
}

engine::Routine GameController::ConfettiRun() {
  co_await engine::WaitForSecondsRealtime(1.f);
  const std::size_t count = screens.screenConfetties.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (engine::ParticleSystem* confetti = screens.screenConfetties[i].get()) confetti->Play();
    // Spreads the bursts evenly over the total time: with 4 emitters and a total of 2 seconds, one
    // fires every 0.5 seconds. An empty entry still takes its share of the wait, and an empty list
    // never reaches the division.
    co_await engine::WaitForSeconds(confettiTotalFireTime / static_cast<float>(count));
  }
  isFiredConfetties = false;
}

void GameController::SetRestartButtonShake() {
  if (!screens.restartButton) return;
  // A restart button without a ButtonFX component is left as it is.
  if (auto* fx = screens.restartButton->gameObject().GetComponent<ButtonFX>()) fx->Shake(true);
}

void GameController::StopRestartButtonShake() {
  if (!screens.restartButton) return;
  if (auto* fx = screens.restartButton->gameObject().GetComponent<ButtonFX>()) fx->Shake(false);
}

void GameController::OnApplicationPause(bool paused) {
  engine::Time& time = engine().time();
  if (paused) {
    // Measured on the real-time clock, because game time stands still once the scale below is 0.
    timePauseApp = static_cast<float>(time.realtime_since_startup());
    time.set_time_scale(0.f);
    return;
  }
  const int sleep_seconds = RemoteConfigManager::SleepSecondsBeforeResumeAd();
  const double slept = time.realtime_since_startup() - static_cast<double>(timePauseApp);
  // The pause time is kept as a float: a millisecond of rounding is not a shorter sleep.
  constexpr double kRounding = 1e-3;
  // With a setting of 30, a measured sleep of 29.9995 seconds becomes 30.0005 and still qualifies.
  // The isPlayAds test keeps a return from a running ad from bringing up another one.
  if (shouldShowResumeAds && slept + kRounding >= sleep_seconds && !isPlayAds()) {
    // The game stays frozen until the app-open ad flow is over.
    VelmorFoundation::Ads::AppOpenAdManager::Instance()->ShowAdIfAvailable(
        [self = engine::Ref<GameController>(this)] {
          if (self) self->ResumeTime();
        });
    return;
  }
  // No ad is due, so the game resumes at once.
  timePauseApp = 0.f;
  ResumeTime();
}

void GameController::ResumeTime() {
  // The scale goes back to 1, not to a value remembered from before the pause.
  engine().time().set_time_scale(1.f);
}

// ---- helpers ----------------------------------------------------------------------------

bool GameController::isBonusGameEnd() const {
  // Without a level on screen the answer is false, so callers have to ask before they destroy the
  // level.
  const LevelController* level = currentLevelController();
  return level != nullptr && level->isLevelBonus;
}

LevelController* GameController::currentLevelController() const {
  return currentLevelGO ? currentLevelGO->GetComponent<LevelController>() : nullptr;
}

void GameController::SetButtonInteractable(const engine::Ref<engine::Button>& button,
                                           bool interactable) {
  if (button) button->set_interactable(interactable);
}

void GameController::SetAllowToDraw(bool allow) {
  if (screens.drawController) screens.drawController->isAllowToDraw = allow;
}

void GameController::ClearDrawnLine() {
  if (screens.drawController) screens.drawController->ClearDrawedLine();
}

void GameController::DestroyCurrentLevel() {
  if (currentLevelGO) engine().Destroy(currentLevelGO.get());
  // Emptied at once, so currentLevelController() returns null from here on, whenever the engine
  // actually removes the object.
  currentLevelGO.reset();
}

void GameController::PlaySound(const char* name) {
  Services(engine()).audio.Play(name);
}

void GameScreens::Reflect(engine::RecordBuilder<GameScreens>& r) {
  // The names repeat the spelling of the members, LevelSpawnLocaltion included; a rename has to
  // consider both the string and the member.
  r.Field("LevelSpawnLocaltion", &GameScreens::LevelSpawnLocaltion)
      .Field("drawController", &GameScreens::drawController)
      .Field("settingController", &GameScreens::settingController)
      .Field("shopController", &GameScreens::shopController)
      .Field("endgameController", &GameScreens::endgameController)
      .Field("rateUsController", &GameScreens::rateUsController)
      .Field("confirmPopupController", &GameScreens::confirmPopupController)
      .Field("restartButton", &GameScreens::restartButton)
      .Field("shopButton", &GameScreens::shopButton)
      .Field("settingButton", &GameScreens::settingButton)
      .Field("levelText", &GameScreens::levelText)
      .Field("secondaryCustomText", &GameScreens::secondaryCustomText)
      .Field("backGroundL1", &GameScreens::backGroundL1)
      .Field("backGroundL2", &GameScreens::backGroundL2)
      .Field("backGroundPurchaseL1", &GameScreens::backGroundPurchaseL1)
      .Field("backGroundPurchaseL2", &GameScreens::backGroundPurchaseL2)
      .Field("screenConfetties", &GameScreens::screenConfetties)
      .Field("PanelSkipLevel", &GameScreens::PanelSkipLevel)
      .Field("btnSkipLevel", &GameScreens::btnSkipLevel)
      .Field("btnNoSkipLevel", &GameScreens::btnNoSkipLevel)
      .Field("NoInternetPanel", &GameScreens::NoInternetPanel)
      .Field("AdsCoverPanel", &GameScreens::AdsCoverPanel)
      .Field("failedRewardAdsText", &GameScreens::failedRewardAdsText)
      .Field("noAdsAvailableText", &GameScreens::noAdsAvailableText)
      .Field("testPanel", &GameScreens::testPanel);
}

void GameController::Reflect(engine::TypeBuilder<GameController>& t) {
  // SkipLevel, NoSkipLevel and ShopButtonClick are also bound to their buttons in
  // initGameController, whereas the restart button reaches RestartLevel only through the confirm
  // popup.
  t.Field("screens", &GameController::screens)
      .Field("confettiTotalFireTime", &GameController::confettiTotalFireTime)
      .Field("backgroundPair", &GameController::backgroundPair)
      .Field("prefixAddressablePath", &GameController::prefixAddressablePath)
      .Field("prefixBonusAddressablePath", &GameController::prefixBonusAddressablePath)
      .Method("RestartLevel", &GameController::RestartLevel)
      .Method("SkipLevel", &GameController::SkipLevel)
      .Method("NoSkipLevel", &GameController::NoSkipLevel)
      .Method("ShopButtonClick", &GameController::ShopButtonClick);
}

}  // namespace inkway
