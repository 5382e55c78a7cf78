#pragma once

#include <memory>
#include <optional>

#include "engine/core/engine_service.h"
#include "platform/ads/ad_callback_queue.h"
#include "platform/ads/ad_simulation.h"
#include "platform/ads/ads_profile.h"
#include "platform/ads/consent_sdk.h"
#include "platform/ads/first_network_sdk.h"
#include "platform/ads/second_network_sdk.h"

namespace platform::ads {

// The two simulated ad network SDKs and their consent SDK, as one engine service: the app adds
// it with the --ads profile; a test adds it in a held delivery mode to release callbacks itself.
// Each frame it tells the networks whether the device is online and advances the fullscreen
// ad's clock (closing it by itself when auto-close is on, as headless runs need).
class SimulatedAdNetworks final : public engine::EngineService {
 public:
  SimulatedAdNetworks(AdsProfile profile, AdDelivery delivery);
  // Stops the callback queue before the SDKs go.
  ~SimulatedAdNetworks() override;

  const AdsProfile& profile() const { return sim_.profile(); }
  AdCallbackQueue& queue() { return sim_.queue(); }
  AdStage& stage() { return sim_.stage(); }
  AdSimulation& simulation() { return sim_; }

  first::MobileAds& first() { return first_; }
  second::MediationAgent& second() { return second_; }
  consent::ConsentSdk& consent() { return consent_; }

  // Headless runs close fullscreen ads after the profile's auto_close_seconds.
  void set_auto_close(bool on) { auto_close_ = on; }
  bool auto_close() const { return auto_close_; }

  engine::ServicePhase phase() const override { return engine::ServicePhase::kPlatform; }

  void EndFrame(engine::Engine& engine) override;

 private:
  AdSimulation sim_;
  first::MobileAds first_{sim_};
  second::MediationAgent second_{sim_};
  consent::ConsentSdk consent_{sim_};
  bool auto_close_ = false;
  std::optional<double> last_real_s_;
};

}  // namespace platform::ads
