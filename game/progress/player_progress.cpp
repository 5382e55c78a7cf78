#include "game/progress/player_progress.h"

#include "engine/core/saturating.h"

namespace inkway {

void PlayerProgress::EnsureInitial(StoredInt key) {
  if (!Has(key)) Set(key, key.initial);
}

void PlayerProgress::EnsureInitial(StoredText key) {
  if (!Has(key)) Set(key, key.initial);
}

bool PlayerProgress::GetSwitch(StoredInt key) {
  EnsureInitial(key);
  return Get(key) != 0;
}

void PlayerProgress::CheckPlayerPref() {
  if (!Has(stored::kLevel)) {
    Set(stored::kLevel, stored::kLevel.initial);
    Set(stored::kPlayedLevel, stored::kPlayedLevel.initial);
  } else if (!Has(stored::kPlayedLevel)) {
    // The stored level has not been started yet, so its first start is not a restart.
    Set(stored::kPlayedLevel, engine::SaturatingSub(Get(stored::kLevel), 1));
  }
  for (const StoredInt key : {stored::kSound, stored::kVibrate, stored::kCoin,
                              stored::kTotalInterAds, stored::kTotalRewardedAds, stored::kRate}) {
    EnsureInitial(key);
  }
}

}  // namespace inkway
