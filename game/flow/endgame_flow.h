#pragma once

#include <cstdint>

namespace inkway {

class AdsController;
class LevelController;
class RateUsPanel;
struct ShopDatabase;

// What the end-of-level screens ask of the course of play: the level and the rating that
// decide what follows a win, the ad rules and their notices, and the next level.
class EndgameFlow {
 public:
  // The flow of the game on screen; null while there is none.
  static EndgameFlow* Current();

  virtual std::int32_t currentLevel() const = 0;
  virtual std::int32_t rateGame() const = 0;
  // Null while no level is on screen.
  virtual LevelController* currentLevelController() const = 0;
  // The shop's catalogue; null while the shop has none.
  virtual const ShopDatabase* Catalogue() const = 0;
  // The shop's ad rules; null when the scene has none.
  virtual AdsController* adsController() const = 0;
  // The rate-us panel; null when the scene has none.
  virtual RateUsPanel* rateUsPanel() const = 0;
  virtual void set_isPlayAds(bool value) = 0;
  virtual void TempMuteAudio() = 0;
  virtual void OnNoAdsAvailable() = 0;
  virtual void OnFailedAdsText() = 0;
  virtual void NextLevel(bool isBonusLevel) = 0;

 protected:
  ~EndgameFlow() = default;
};

}  // namespace inkway
