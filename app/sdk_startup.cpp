#include "app/sdk_startup.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/ads/test_ad_overlay.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {

SdkStartup::SdkStartup(engine::Engine& engine, const std::filesystem::path& data_dir)
    : engine_(&engine) {
  VelmorFoundation::SdkHost::Bind(engine, data_dir);
  bound_ = true;
  VelmorFoundation::Config::VelmorAppSettingsLoader::Init();
}

SdkStartup::~SdkStartup() {
  Shutdown();
}

void SdkStartup::AddAdNetworks(engine::Engine& engine, const std::filesystem::path& data_dir,
                               std::optional<std::string> profile, bool headless) {
  platform::ads::AdsProfile ads = platform::ads::LoadAdsProfile(data_dir, std::move(profile));
  engine::Log::Info("Ad networks: " + ads.name);
  auto& networks = engine.AddService(std::make_unique<platform::ads::SimulatedAdNetworks>(
      std::move(ads),
      headless ? platform::ads::AdDelivery::kEachFrame : platform::ads::AdDelivery::kWorkerThread));
  networks.set_auto_close(headless);
  platform::ads::TestAdOverlay::Create(engine);
}

void SdkStartup::Shutdown() {
  if (!bound_) return;
  bound_ = false;
  // A network callback still due (a load finishing on the networks' worker) reaches the ad
  // managers: stop them first, waiting for one that runs, or it would find them destroyed.
  if (auto* networks = engine_->service<platform::ads::SimulatedAdNetworks>()) {
    networks->queue().Stop();
  }
  // Singletons stop their services' worker threads here, so pending analytics land on disk.
  VelmorFoundation::SdkHost::ResetForTests();
}

}  // namespace inkway
