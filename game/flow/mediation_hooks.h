#pragma once

namespace inkway {

// The game's calls into the ads mediation controller. The controller does not serve ads yet, so
// loading requests do nothing and no rewarded ad is ever ready; once it offers InitInterstitial,
// InitRewardedAds and IsRewardedAvailable these forward to it.
void MediationInitInterstitial();
void MediationInitRewardedAds();
bool MediationIsRewardedAvailable();

}  // namespace inkway
