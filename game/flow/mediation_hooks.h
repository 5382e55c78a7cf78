#pragma once

namespace inkway {

// The game flow's calls into the ads mediation controller.
void MediationInitInterstitial();
void MediationInitRewardedAds();

}  // namespace inkway
