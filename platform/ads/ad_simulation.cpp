/*
 * Draws the chances, latencies and picks that the simulated networks share, and posts their
 * callbacks to the queue. All draws take numbers from one generator under one lock, so the order
 * of calls decides which caller gets which number.
 */
#include "platform/ads/ad_simulation.h"

namespace platform::ads {

AdSimulation::AdSimulation(AdsProfile profile, AdDelivery delivery)
    : profile_(std::move(profile)), rng_(profile_.seed), queue_(delivery) {}

bool AdSimulation::Chance(double probability) {
  // A rate of 0 or 1 is settled without a draw and leaves the generator's sequence as it was.
  if (probability <= 0) return false;
  if (probability >= 1) return true;
  std::lock_guard lock(rng_mutex_);
  // Our own mapping of the generator's bits, so every standard library draws the same.
  return static_cast<double>(rng_() >> 11) * 0x1.0p-53 < probability;
}

double AdSimulation::Latency() {
  std::lock_guard lock(rng_mutex_);
  const double unit = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
  return profile_.min_latency_s + unit * (profile_.max_latency_s - profile_.min_latency_s);
}

int AdSimulation::Pick(int count) {
  if (count <= 1) return 0;
  std::lock_guard lock(rng_mutex_);
  return static_cast<int>(rng_() % static_cast<std::uint64_t>(count));
}

void AdSimulation::Deliver(const std::string& label, double delay_s,
                           const std::function<void()>& fn, bool may_duplicate) {
  queue_.Post(label, delay_s, fn);
  if (may_duplicate && Chance(profile_.duplicate_callback_rate)) {
    queue_.Post(label + " (repeat)", delay_s + 0.05, fn);
  }
}

}  // namespace platform::ads
