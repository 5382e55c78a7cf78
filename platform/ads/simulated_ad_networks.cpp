/*
 * Feeds connectivity and elapsed real time into the simulation at each frame's end, then releases
 * due callbacks in each-frame mode.
 */
#include "platform/ads/simulated_ad_networks.h"

#include "engine/core/engine.h"

namespace platform::ads {

SimulatedAdNetworks::SimulatedAdNetworks(AdsProfile profile, AdDelivery delivery)
    : sim_(std::move(profile), delivery) {}

SimulatedAdNetworks::~SimulatedAdNetworks() {
  sim_.queue().Stop();
}

void SimulatedAdNetworks::EndFrame(engine::Engine& engine) {
  sim_.set_online(engine.app().InternetReachable());
  const double now = engine.clock().RealSecondsSinceStartup();
  // The first frame has no earlier reading, so it advances the stage by zero.
  const double dt = last_real_s_ ? now - *last_real_s_ : 0.0;
  last_real_s_ = now;
  sim_.stage().Advance(
      dt, auto_close_ ? std::optional<double>(sim_.profile().auto_close_seconds) : std::nullopt);
  if (sim_.queue().mode() == AdDelivery::kEachFrame) sim_.queue().ReleaseDue(now);
}

}  // namespace platform::ads
