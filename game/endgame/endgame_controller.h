#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "game/endgame/level_reward_data.h"

namespace engine {
class Button;
class Image;
class Outline;
class Slider;
class Text;
}  // namespace engine

namespace inkway {

class AdsController;
class EndgameFlow;
class FullscreenAds;

// The end of a won level: the win panel with its coin reward and the x2-x5 slider, the item
// reward strip and claim panel, and the bonus-level offer after every level ending in 9. One
// per game scene, reached as the game controller's endgameController.
//
// Each panel answers one press at a time: from a press until its outcome its buttons are off,
// so a double tap cannot claim twice or advance two levels. One win shows the panel once.
class EndgameController : public engine::Component {
 public:
  // Win panel.
  engine::Ref<engine::GameObject> panelWinGame;
  engine::Ref<engine::Button> viewAdsButton;
  engine::Ref<engine::Button> declineButton;
  engine::Ref<engine::Text> invText;
  bool isStoppedRoll = true;
  std::int32_t minCoinPerGame = 20;
  std::int32_t maxCoinPerGame = 41;
  std::int32_t currentReward = 0;
  std::int32_t currentAdsReward = 0;
  std::vector<engine::Ref<engine::GameObject>> coinStartPos;
  engine::Ref<engine::GameObject> coinsEndPos;
  std::vector<engine::Ref<engine::GameObject>> coinsFly;
  engine::Ref<engine::Text> rewardCoinText;
  engine::Ref<engine::GameObject> coinSpinBackground;
  engine::Ref<engine::Text> coinAdsText;
  // Item reward strip and claim panel.
  engine::Ref<engine::Image> grayRewardImage;
  engine::Ref<engine::Image> progressRewardImage;
  engine::Ref<engine::Text> progressRewardText;
  engine::Ref<engine::GameObject> panelRewardClaim;
  engine::Ref<engine::Image> imageReward;
  engine::Ref<engine::Text> claimTitle;
  engine::Ref<engine::Button> claimRewardButton;
  engine::Ref<engine::Button> noClaimRewardButton;
  // The reward table; loaded from the assets folder at Awake when nothing set it before.
  std::shared_ptr<const LevelRewardData> levelRewardData;
  engine::Ref<engine::Outline> outlineReward;
  // Multiplier slider.
  engine::Ref<engine::Slider> sliderRandom;
  float speedRandom = 2.5f;
  std::vector<float> x5Range{0.f, 0.45f};
  std::vector<float> x4Range{0.f, 1.2f};
  std::vector<float> x3Range{0.f, 2.1f};
  std::vector<float> x2Range{0.f, 3.f};
  // Bonus-level offer.
  engine::Ref<engine::GameObject> panelAskLevelBonus;
  engine::Ref<engine::Button> ToBonusLevelButton;
  engine::Ref<engine::Button> DeclineBonusLevelButton;
  engine::Ref<engine::GameObject> bonusSpinBackground;
  engine::Ref<engine::GameObject> freeTag;
  engine::Ref<engine::GameObject> smokePreviewEndgame;

  // Uniform in [minCoinPerGame, maxCoinPerGame); minCoinPerGame when the range is empty. Drawn
  // from a generator seeded by the level, so a level's reward never depends on earlier play.
  std::int32_t CoinRewardPerGame();

  void ShowWinPanel();
  void DelayShowWinPanel();
  void CloseWinPanel();
  void CheckBonusCoinShow();
  void ShowAskClaimItemPanel();
  void OnCloseClaimItemPanel();
  void ShowAskBonusPanel();
  void OnPressToBonusLevel();
  void OnCloseBonusPanel(bool isMoveToBonus);

  // Saturating: a balance never wraps past the 32-bit maximum.
  static std::int32_t AddCoins(std::int32_t balance, std::int32_t value);
  // The multiplier the slider magnitude gives (5..2); 0 above every bound.
  int MultiplierFor(float magnitude) const;
  // The win panel is between its showing and its routing onward.
  bool winPanelRunning() const { return win_running_; }
  // Takes every end-of-level screen down at once, paying nothing and moving on to nothing: its
  // routines stop and its panels hide, so the next win shows its panel afresh.
  void Dismiss();

  void Awake() override;
  void FixedUpdate() override;
  static void Reflect(engine::TypeBuilder<EndgameController>& t);

 private:
  engine::Routine DelayShowWinPanelRoutine();
  engine::Routine DoFlyCoin(std::int32_t coinValue);
  engine::Routine IncreaseCoin(std::int32_t value);
  engine::Routine RewardProgressRun(float progress);
  void OnPressViewAdsButton();
  void OnPressDeclineButton();
  void OnPressClaim();
  void OnPressNoClaim();
  void OnPressDeclineBonus();
  void StartFlyCoin(std::int32_t coinValue);
  void DoSlideRandom();
  void DoRotateImage();
  void ShowWinPopupSuccess();
  static float sliderConvertValue(float i);

  void SetUpRewardStrip(std::int32_t level, bool bonus);
  void ShowRewardStrip(bool shown);
  void DestroySmokePreview();
  void SpawnSmokePreview(int id, engine::GameObject* parent);
  // Pops a button in (scale 0 -> 1, InOutBack) and gives it its one click handler after.
  void PopInButton(const engine::Ref<engine::Button>& button, std::function<void()> onClick);
  void SetButtonsEnabled(const engine::Ref<engine::Button>& a, const engine::Ref<engine::Button>& b,
                         bool enabled);

  EndgameFlow* game() const;
  AdsController* ads() const;
  FullscreenAds& network() const;
  std::int32_t StoredCoins() const;
  bool IsBonusLevel() const;
  void PlaySound(const char* name);

  bool win_running_ = false;
  bool win_busy_ = false;    // a win-panel press waits for its outcome
  bool claim_busy_ = false;  // a claim-panel press waits for its outcome
  bool bonus_busy_ = false;  // a bonus-offer press waits for its outcome
};

}  // namespace inkway
