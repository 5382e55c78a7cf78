#pragma once

#include "game/flow/game_state.h"

namespace engine {
struct Sprite;
}

namespace inkway {

class ConfirmPopupController;

// What the shop asks of the course of play: the state while it is open, the level built again
// when it closes, the ad notices, and the level's own backgrounds for the preview.
class ShopFlow {
 public:
  // The flow of the game on screen; null while there is none.
  static ShopFlow* Current();

  virtual void set_state(GameState value) = 0;
  virtual void SetupScene(bool isWaitAds) = 0;
  virtual void SetupBonusScene(bool isWaitAds) = 0;
  virtual void OnNoAdsAvailable() = 0;
  virtual void OnFailedAdsText() = 0;
  // The exit question; null when the scene has no confirm popup.
  virtual ConfirmPopupController* confirmPopup() const = 0;
  // The pictures of the two background layers on screen; empty for a missing layer.
  virtual engine::Sprite levelBackgroundUnder() const = 0;
  virtual engine::Sprite levelBackgroundUpper() const = 0;

 protected:
  ~ShopFlow() = default;
};

}  // namespace inkway
