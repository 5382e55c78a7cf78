/*
 * Finds the simulated ad networks registered on the bound engine, or builds them from the ads
 * profile and hands them to the engine. Callers thus share one instance instead of each loading a
 * profile of their own.
 */
#include "sdk/ads/ad_networks.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/simulated_ad_networks.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {

platform::ads::SimulatedAdNetworks& AdNetworks() {
  engine::Engine& engine = SdkHost::engine();
  if (auto* networks = engine.service<platform::ads::SimulatedAdNetworks>()) return *networks;
  platform::ads::AdsProfile profile = platform::ads::LoadAdsProfile(SdkHost::dataDir());
  engine::Log::Info("Ad networks: profile " + profile.name);
  return engine.AddService(std::make_unique<platform::ads::SimulatedAdNetworks>(
      std::move(profile), platform::ads::AdDelivery::kWorkerThread));
}

}  // namespace VelmorFoundation::Ads
