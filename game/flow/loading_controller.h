#pragma once

#include <functional>
#include <string>
#include <thread>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace inkway {

// The first screen. A bar fills over at most 5.75 s ("Loading 42%") while level 1 is preloaded
// and the app-open ad gets a chance to load: 75% over the first 5 s, then the rest over 0.75 s;
// once an app-open ad is ready (or has failed) and the level is preloaded, the bar jumps to its
// second phase at once. Then the game controller and the shop initialise, the car drives
// across, an app-open ad shows if one is ready, consent runs, and the game takes over.
class LoadingController : public engine::Component {
 public:
  static constexpr float kFirstPhaseSeconds = 5.f;
  static constexpr float kFirstPhaseShare = 0.75f;
  static constexpr float kSecondPhaseSeconds = 0.75f;
  static constexpr const char* kPreloadAddress = "Assets/Prefabs/Level/Level 1.prefab";

  engine::Ref<engine::GameObject> loadingCanvas;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::GameObject> carLoading;
  engine::Ref<engine::GameObject> pencilImage;
  float totalLoadingTime = 5.f;  // the bar keeps its own fixed timings
  engine::Ref<engine::GameObject> objShowHideBanner;
  engine::CallbackList<> loadDone;
  float startTime = 0.f;
  // Whether the app-open ad has loaded or failed; the app-open ad manager's answer when not
  // set (tests and tools set it).
  std::function<bool()> appOpenAdSettled;
  bool isLevelDataLoaded = false;

  // "Loading 75%": the fraction as a whole percentage.
  static std::string LoadingLabel(float fraction);

  // Tools that play levels skip the screen: the game initialises and takes over at once,
  // without the bar, the car, the app-open ad or consent.
  void CompleteNow();

  void DoFakeLoad();
  void CompleteLoad();
  void ShowAppOpenAdsIfPossible();
  void ToMainScene();
  void OnConsentFinished();
  engine::Routine CheckRemoteConfigThenShowAppOpenAds();

  // True once the game has taken over (the canvas is hidden).
  bool handedOver() const { return handed_over_; }

  void Start() override;

  static void Reflect(engine::TypeBuilder<LoadingController>& t);

 private:
  engine::Routine Preload();
  engine::Routine Progress();
  engine::Routine BuildLevelOnceOnline();
  void ShowProgress(float fraction);
  void InitialiseGame();
  bool AppOpenAdSettled() const;

  std::thread::id main_thread_;
  bool handed_over_ = false;
};

}  // namespace inkway
