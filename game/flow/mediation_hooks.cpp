#include "game/flow/mediation_hooks.h"

#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {

using VelmorFoundation::Ads::AdsMediationController;

namespace {

// A game running without the SDK (some tests) has no ad networks: nothing loads, nothing is
// ever ready.
bool HasAds() {
  return VelmorFoundation::SdkHost::IsBound();
}

}  // namespace

void MediationInitInterstitial() {
  if (!HasAds()) return;
  AdsMediationController::Instance()->InitInterstitial();
}

void MediationInitRewardedAds() {
  if (!HasAds()) return;
  AdsMediationController::Instance()->InitRewardedAds();
}

}  // namespace inkway
