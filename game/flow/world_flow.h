#pragma once

#include "engine/core/callback_list.h"
#include "game/flow/game_state.h"

namespace inkway {

struct ShopDatabase;

// Raised when the state becomes PLAY; the automatic cannons listen to it.
using OnGamePlay = engine::CallbackList<>;

// What the drawing and car world asks of the course of play, and no more.
class WorldFlow {
 public:
  // The flow of the game on screen; null while there is none (a world built alone).
  static WorldFlow* Current();
  static OnGamePlay OnPlay;

  virtual GameState state() const = 0;
  virtual void set_state(GameState value) = 0;
  virtual bool isConnectedInternet() = 0;
  virtual bool isBonusGameEnd() const = 0;
  // The first stroke of a level marks it played.
  virtual void SetTrackLevelPlayed() = 0;
  // A finished stroke ends a background trial: the tried picture is not kept.
  virtual void EndBackgroundTrial() = 0;
  // One vibration, when the player allows it.
  virtual void DoVibrate() = 0;
  // Seconds a goal's confetti takes to fire all its bursts.
  virtual float ConfettiTotalFireTime() const = 0;
  // The shop's catalogue of cars and trails; null while the shop has none.
  virtual const ShopDatabase* Catalogue() const = 0;

 protected:
  ~WorldFlow() = default;
};

}  // namespace inkway
