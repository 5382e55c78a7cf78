/*
 * Carries the game from the first screen to play. Start launches two routines side by side:
 * Preload raises isLevelDataLoaded, and Progress reads it each frame while it moves the bar.
 * CompleteLoad then initialises the game, and callbacks lead from the car's drive to the app-open
 * ad, to consent and to OnConsentFinished. The handed_over_ flag lets that last step take effect
 * once, whether it is reached through this chain or from CompleteNow.
 */
#include "game/flow/loading_controller.h"

#include <cmath>

#include "engine/assets/addressable_loader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_controller.h"
#include "game/game_services.h"
#include "game/sdkglue/remote_config_manager.h"
#include "game/sdkglue/sdk_initializer.h"
#include "game/settings/test_panel_controller.h"
#include "game/shop/shop_controller.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/app_open_ad_manager.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {

void LoadingController::Reflect(engine::TypeBuilder<LoadingController>& t) {
  t.Field("loadingCanvas", &LoadingController::loadingCanvas)
      .Field("loadingSlider", &LoadingController::loadingSlider)
      .Field("loadingText", &LoadingController::loadingText)
      .Field("carLoading", &LoadingController::carLoading)
      .Field("pencilImage", &LoadingController::pencilImage)
      .Field("totalLoadingTime", &LoadingController::totalLoadingTime)
      .Field("objShowHideBanner", &LoadingController::objShowHideBanner);
}

std::string LoadingController::LoadingLabel(float fraction) {
  // Rounds to the nearest whole percent: 0.374 reads "Loading 37%" and 0.756 reads "Loading 76%".
  const long percent = std::lround(static_cast<double>(fraction) * 100.0);
  return "Loading " + std::to_string(percent) + "%";
}

void LoadingController::Start() {
  // CompleteNow may have run before Start; the screen is then already finished and must not load
  // again.
  if (handed_over_) return;
  // ToMainScene compares against this id later; left at its default, it would match no running
  // thread.
  main_thread_ = std::this_thread::get_id();
  if (loadingSlider) loadingSlider->set_value(0.f);
  startTime = static_cast<float>(engine().time().realtime_since_startup());
  Services(engine()).assets.Initialize([](bool) {});
  DoFakeLoad();
}

void LoadingController::DoFakeLoad() {
  StartRoutine(Preload());
  StartRoutine(Progress());
}

engine::Routine LoadingController::Preload() {
  bool done = false;
  // The result only warms the loader; a failed load counts as loaded too.
  Services(engine()).assets.LoadAsset(kPreloadAddress,
                                      [&done](const engine::AssetLoadResult&) { done = true; });
  auto loaded = engine::WaitUntil([&done] { return done; });
  co_await loaded;
  isLevelDataLoaded = true;
}

bool LoadingController::AppOpenAdSettled() const {
  if (appOpenAdSettled) return appOpenAdSettled();
  // Without the SDK no ad can settle, so the first phase runs its full 5 s unless appOpenAdSettled
  // is set.
  if (!VelmorFoundation::SdkHost::IsBound()) return false;
  const auto* appOpen = VelmorFoundation::Ads::AppOpenAdManager::Instance();
  return appOpen->IsAdAvailable() || appOpen->LastLoadFailed();
}

void LoadingController::ShowProgress(float fraction) {
  if (loadingSlider) loadingSlider->set_value(fraction);
  if (loadingText) loadingText->set_text(LoadingLabel(fraction));
}

engine::Routine LoadingController::Progress() {
  // Elapsed time is summed in double, with a little slack, so 300 frames of 1/60 s are 5 s.
  constexpr double kSlack = 1e-4;
  double elapsed = 0.0;
  double firstShare = kFirstPhaseShare;
  double secondShare = 0.0;
  bool secondPhase = false;
  bool flip = true;
  bool firstFrame = true;
  for (;;) {
    double fraction = 0.0;
    if (!secondPhase) {
      const bool adSettled = AppOpenAdSettled();
      // The first frame never ends the phase early, so the bar is drawn at 0 at least once even if
      // everything is ready.
      if ((!firstFrame && adSettled && isLevelDataLoaded) ||
          elapsed + kSlack >= kFirstPhaseSeconds) {
        // The share already shown becomes the start of the second phase. Ready at 2 s, the bar
        // stands at 2 / 5 * 0.75 = 0.30 and has 0.70 left to fill; at the full 5 s the split is
        // 0.75 and 0.25. The min keeps a long frame that overshoots 5 s from passing 0.75.
        const double current = std::min(elapsed, static_cast<double>(kFirstPhaseSeconds)) /
                               kFirstPhaseSeconds * kFirstPhaseShare;
        firstShare = current;
        secondShare = 1.0 - current;
        // The second phase counts from zero and starts in this same pass, so the block below draws
        // the bar exactly at firstShare.
        elapsed = 0.0;
        secondPhase = true;
      } else {
        fraction = elapsed / kFirstPhaseSeconds * kFirstPhaseShare;
      }
    }
    if (secondPhase) {
      if (elapsed + kSlack >= kSecondPhaseSeconds) {
        ShowProgress(1.f);  // the bar always ends full
        CompleteLoad();
        co_return;
      }
      // With the 0.30 and 0.70 split, halfway at 0.375 s gives 0.30 + 0.5 * 0.70 = 0.65.
      fraction = firstShare + elapsed / kSecondPhaseSeconds * secondShare;
    }
    ShowProgress(static_cast<float>(fraction));
    if (pencilImage) {
      Services(engine()).tweens.LocalRotate(pencilImage->transform(), flip ? 0.f : 45.f, 0.1f);
    }
    flip = !flip;
    // Added after drawing, so each frame shows the time that had passed before it.
    elapsed += engine().time().delta_time();
    firstFrame = false;
    co_await engine::NextFrame();
  }
}

void LoadingController::CompleteNow() {
  if (handed_over_) return;
  // Progress must be stopped first, or it would later reach CompleteLoad and initialise the game a
  // second time.
  StopAllRoutines();
  isLevelDataLoaded = true;
  ShowProgress(1.f);
  InitialiseGame();
  OnConsentFinished();
}

void LoadingController::InitialiseGame() {
  GameController* game = GameController::instance;
  if (game == nullptr) {
    engine::Log::Error("Loading screen found no game controller");
    return;
  }
  game->initGameController();
  // A development start shows the developer panel the initialisation just hid.
  if (engine().service<DevToolsEnabled>() != nullptr && game->screens.testPanel) {
    game->screens.testPanel->SetActive(true);
  }
  if (ShopController* shop = game->screens.shopController.get()) {
    shop->CheckSavedDataShop();
    shop->GetPurchasedCar();
  }
}

void LoadingController::CompleteLoad() {
  InitialiseGame();
  if (!carLoading) {
    ShowAppOpenAdsIfPossible();
    return;
  }
  const auto* rect = carLoading->GetComponent<engine::RectTransform>();
  // Without a RectTransform the width counts as 0 and the car's target is the full canvas width; a
  // car 200 wide stops at kCanvasWidth - 200.
  const float carWidth = rect != nullptr ? rect->rect().size().x : 0.f;
  Services(engine())
      .tweens.LocalMoveX(carLoading->transform(), engine::Camera::kCanvasWidth - carWidth, 1.f)
      .OnComplete([self = engine::Ref<LoadingController>(this)] {
        if (self) self->ShowAppOpenAdsIfPossible();
      });
}

void LoadingController::ShowAppOpenAdsIfPossible() {
  // The ad may finish long after this call, so the callback holds a Ref and tests it in case the
  // screen is gone by then.
  auto next = [self = engine::Ref<LoadingController>(this)] {
    if (self) self->ToMainScene();
  };
  if (!VelmorFoundation::SdkHost::IsBound()) {
    next();
    return;
  }
  VelmorFoundation::Ads::AppOpenAdManager::Instance()->ShowAdIfAvailable(next);
}

// Both branches lead on towards ToMainScene, so switching the ad off by remote config does not
// stop the start-up.
engine::Routine LoadingController::CheckRemoteConfigThenShowAppOpenAds() {
  co_await engine::NextFrame();
  const bool show = RemoteConfigManager::ShowAppOpenAdsAtStartup();
  if (show) {
    ShowAppOpenAdsIfPossible();
  } else {
    ToMainScene();
  }
}

void LoadingController::ToMainScene() {
  // Consent may finish on the consent SDK's thread; the hand-over touches the scene, so it
  // always runs on the main thread, and only once.
  auto finished = [self = engine::Ref<LoadingController>(this), main = main_thread_] {
    if (std::this_thread::get_id() == main) {
      if (self) self->OnConsentFinished();
      return;
    }
    if (auto* dispatcher = VelmorFoundation::Common::VLMMainThreadDispatcher::Instance()) {
      dispatcher->Enqueue([self] {
        if (self) self->OnConsentFinished();
      });
    }
  };
  if (SDKInitializer::isConsentStarted) {
    finished();
    engine::Log::Info("Consent was started, not gonna init again");
  } else if (VelmorFoundation::SdkHost::IsBound()) {
    VelmorFoundation::Ads::AdsMediationController::Instance()->StartConsentProgress(finished);
  } else {
    finished();
  }
  // Kept out of the callback: messaging is initialised in this same call, whichever branch ran
  // above.
  if (VelmorFoundation::SdkHost::IsBound()) {
    VelmorFoundation::Firebase::FirebaseManager::Instance().InitializeFirebaseMessaging();
  }
}

void LoadingController::OnConsentFinished() {
  if (handed_over_) return;
  // Set before any of the work below, so a call that arrives while OnStateLoading runs returns at
  // once.
  handed_over_ = true;
  if (objShowHideBanner) objShowHideBanner->SetActive(true);
  if (loadingCanvas) loadingCanvas->SetActive(false);
  GameController* game = GameController::instance;
  if (game == nullptr) return;
  game->OnStateLoading();
  // Offline at the hand-over, no level was built; build it as soon as the connection returns.
  if (game->state() == GameState::LOADING && !game->isConnectedInternet()) {
    StartRoutine(BuildLevelOnceOnline());
  }
}

engine::Routine LoadingController::BuildLevelOnceOnline() {
  auto online = engine::WaitUntil([] {
    GameController* game = GameController::instance;
    // A vanished controller also ends the wait, which could otherwise never finish.
    return game == nullptr || game->isConnectedInternet();
  });
  co_await online;
  GameController* game = GameController::instance;
  // The state is tested again after the wait: if the game has left LOADING meanwhile, building
  // here would replace the level in play.
  if (game != nullptr && game->state() == GameState::LOADING) {
    engine::Log::Info("Connection is back: building the level");
    game->HideNoInternetPanel();
    game->OnStateLoading();
  }
}

}  // namespace inkway
