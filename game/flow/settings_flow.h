#pragma once

namespace inkway {

class AdsController;
class EndgameController;
class RateUsPanel;

// What the settings, rate-us and developer panels ask of the course of play.
class SettingsFlow {
 public:
  // The flow of the game on screen; null while there is none.
  static SettingsFlow* Current();

  // The shop's ad rules; null when the scene has none.
  virtual AdsController* adsController() const = 0;
  // The end-of-level screens, which the rate-us panel hands the win back to; may be null.
  virtual EndgameController* endgame() const = 0;
  // The rate-us panel its stars report to; may be null.
  virtual RateUsPanel* rateUsPanel() const = 0;
  // The developer panel's jump to a level.
  virtual void TestSetLevel(int level) = 0;

 protected:
  ~SettingsFlow() = default;
};

}  // namespace inkway
