#include "game/flow/mediation_hooks.h"

namespace inkway {

void MediationInitInterstitial() {}

void MediationInitRewardedAds() {}

bool MediationIsRewardedAvailable() {
  return false;
}

}  // namespace inkway
