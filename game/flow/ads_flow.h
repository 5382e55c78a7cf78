#pragma once

#include <cstdint>

namespace inkway {

// What the ad rules ask of the course of play: the sound held off and the screen covered
// while an ad runs, the level that decides whether one may show, and the ad counts.
class AdsFlow {
 public:
  // The flow of the game on screen; null while there is none.
  static AdsFlow* Current();

  virtual void set_isPlayAds(bool value) = 0;
  // Master volume 0 while an ad runs; the stored choice is untouched.
  virtual void TempMuteAudio() = 0;
  // Master volume back to what the stored choice says.
  virtual void ReturnFromTempMuteAudio() = 0;
  virtual std::int32_t currentLevel() const = 0;
  virtual void PlusInterAds() = 0;
  virtual void PlusRewardAds() = 0;

 protected:
  ~AdsFlow() = default;
};

}  // namespace inkway
