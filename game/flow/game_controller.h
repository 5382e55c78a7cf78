#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "game/flow/ads_flow.h"
#include "game/flow/background.h"
#include "game/flow/endgame_flow.h"
#include "game/flow/game_screens.h"
#include "game/flow/game_state.h"
#include "game/flow/replay_flow.h"
#include "game/flow/settings_flow.h"
#include "game/flow/shop_flow.h"
#include "game/flow/world_flow.h"
#include "game/progress/player_progress.h"

namespace engine {
struct AssetLoadResult;
class Button;
class Text;
}  // namespace engine

namespace inkway {

class AdsController;
class ConfirmPopupController;
class EndgameController;
class LevelController;
class RateUsPanel;

// The one long-lived object of the game scene that owns the course of play: the state machine,
// the level on screen, the main-screen buttons, restarts, skipping, notices, confetti and the
// pause freeze. Progress values are read from and written to the stored settings on every
// access, so other systems writing the same keys are always seen. The other folders of the
// game see it only through the narrow faces it implements, one per folder; OnPlay is
// WorldFlow's.
class GameController : public engine::Component,
                       public WorldFlow,
                       public ReplayFlow,
                       public AdsFlow,
                       public ShopFlow,
                       public EndgameFlow,
                       public SettingsFlow {
 public:
  static GameController* instance;

  // Scene references and editor values, in declared order.
  engine::CallbackList<bool> onSucessSkipLevelAds;
  GameScreens screens;
  float confettiTotalFireTime = 1.5f;
  std::vector<Background> backgroundPair;
  engine::Ref<engine::GameObject> currentLevelGO;

 private:
  GameState _state = GameState::LOADING;
  std::int64_t level_built_at_step_ = 0;
  std::int64_t state_changed_at_step_ = 0;

 public:
  bool isFiredConfetties = false;
  float timePauseApp = 0.f;

 private:
  std::int32_t _failAttemp = 0;

 public:
  bool shouldShowResumeAds = false;

 private:
  bool _isPlayAds = false;

 public:
  std::string prefixAddressablePath = "Assets/Prefabs/Level/Level ";
  engine::RoutineHandle c_SetupScene;
  std::string prefixBonusAddressablePath = "Assets/Prefabs/LevelBonus/Level ";
  bool isCDNoAdsAvailable = false;
  bool isCDFailedAdsText = false;

  // Seconds between two connectivity checks.
  static constexpr float kInternetCheckInterval = 10.f;

  // Properties. The stored ones read or write the stored settings on each access.
  GameState state() const override { return _state; }
  void set_state(GameState value) override;
  // The engine's fixed step count when the level on screen was built and when the state last
  // changed: a level's times are counted in its own fixed steps, whatever the frame rate.
  std::int64_t levelBuiltAtStep() const override { return level_built_at_step_; }
  std::int64_t stateChangedAtStep() const override { return state_changed_at_step_; }
  std::int32_t currentLevel() const override;
  void set_currentLevel(std::int32_t value);
  std::int32_t currentMaxLevelPlayed() const;
  void set_currentMaxLevelPlayed(std::int32_t value);
  std::int32_t totalInterAds() const;
  void set_totalInterAds(std::int32_t value);
  std::int32_t totalRewardedAds() const;
  void set_totalRewardedAds(std::int32_t value);
  std::int32_t rateGame() const override;
  void set_rateGame(std::int32_t value);
  std::int32_t currentFailedAttemp() const { return _failAttemp; }
  void set_currentFailedAttemp(std::int32_t value);
  bool isPlayAds() const { return _isPlayAds; }
  void set_isPlayAds(bool value) override;
  bool isConnectedInternet() override;

  // Player progress.
  void CheckPlayerPref();
  void PlusInterAds() override;
  void PlusRewardAds() override;
  void SetTrackLevelPlayed() override;

  // Course of play.
  void initGameController();
  void RestartLevel();
  // Ends the play on screen at once, in whatever state, and leaves the course of play as a
  // start-up leaves it before its first level: no level, no line, no build under way, no
  // end-of-level screen, no confetti, no camera shake, no failed attempts counted, time running
  // at its normal rate. The next SetupScene then builds a level as a fresh game would.
  void ClearPlay();
  void ShowPopupConfirmRestartLevel();
  void ShopButtonClick();
  void ShowShop();
  void NextLevel(bool isBonusLevel) override;
  void SkipLevel();
  void NoSkipLevel();
  void OnSuccessSkipLevelAds(bool success);
  void OnNoAdsAvailable() override;
  void OnFailedAdsText() override;
  void ConstantlyCheckInternet();
  void ShowNoInternetPanel();
  void HideNoInternetPanel();
  void FireConfettiesOnScreen();
  void SetRestartButtonShake();
  void StopRestartButtonShake();
  bool isBonusGameEnd() const override;

  // Level building.
  void SetupScene(bool isWaitAds) override;
  void SetupBonusScene(bool isWaitAds) override;
  void OnStateLoading();
  void TestSetLevel(int level) override;
  bool isNextLevelBonus() const;
  static int getBonusLevel(int fromLevel) { return BonusLevelOf(fromLevel); }
  // The level controller of the level on screen, null while none exists.
  LevelController* currentLevelController() const override;

  // The rest of what the other folders ask (game_controller_faces.cpp).
  void EndBackgroundTrial() override;
  void DoVibrate() override;
  float ConfettiTotalFireTime() const override { return confettiTotalFireTime; }
  const ShopDatabase* Catalogue() const override;
  void TempMuteAudio() override;
  void ReturnFromTempMuteAudio() override;
  ConfirmPopupController* confirmPopup() const override;
  engine::Sprite levelBackgroundUnder() const override;
  engine::Sprite levelBackgroundUpper() const override;
  AdsController* adsController() const override;
  RateUsPanel* rateUsPanel() const override;
  EndgameController* endgame() const override;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  static void Reflect(engine::TypeBuilder<GameController>& t);

 private:
  // The stored progress, read and written at every access (no cache).
  PlayerProgress progress() const;
  void SetButtonInteractable(const engine::Ref<engine::Button>& button, bool interactable);
  void SetAllowToDraw(bool allow);
  void ClearDrawnLine();
  void DestroyCurrentLevel();
  void PlaySound(const char* name);
  void ApplyBackgrounds();
  void DressLevel(engine::GameObject* level, bool isWaitAds);
  void ReadLevelsAhead(bool bonus_on_screen);
  bool BuildLevelFrom(const engine::AssetLoadResult& result, const std::string& path,
                      bool isWaitAds);
  void ResumeTime();

  engine::Routine InternetCheckLoop();
  engine::Routine ShowNotice(engine::Ref<engine::Text> text, bool* flag);
  engine::Routine ConfettiRun();
  engine::Routine SetupSceneRoutine(bool isWaitAds);
  engine::Routine SetupBonusSceneRoutine(bool isWaitAds);
  bool BuildRunning() const;

  engine::RoutineHandle internet_check_;
  engine::RoutineHandle confetti_run_;
};

}  // namespace inkway
