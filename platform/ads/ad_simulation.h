#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "platform/ads/ad_callback_queue.h"
#include "platform/ads/ad_stage.h"
#include "platform/ads/ads_profile.h"

namespace platform::ads {

// What the simulated SDKs share: the profile, one seeded generator, the callback queue, the
// screen they draw on and whether the device is online. Safe from any thread.
class AdSimulation {
 public:
  AdSimulation(AdsProfile profile, AdDelivery delivery);

  const AdsProfile& profile() const { return profile_; }
  AdCallbackQueue& queue() { return queue_; }
  AdStage& stage() { return stage_; }

  bool Chance(double probability);
  double Latency();
  int Pick(int count);
  std::uint64_t NextId() { return ++next_id_; }

  // Posts `fn` after a latency; with the profile's duplicate rate a second copy follows it.
  void Deliver(const std::string& label, double delay_s, const std::function<void()>& fn,
               bool may_duplicate = true);

  bool online() const { return online_.load(); }
  void set_online(bool online) { online_.store(online); }

 private:
  const AdsProfile profile_;
  std::mutex rng_mutex_;
  std::mt19937_64 rng_;
  std::atomic<std::uint64_t> next_id_{0};
  std::atomic<bool> online_{true};
  AdStage stage_;
  AdCallbackQueue queue_;  // last: its worker may run callbacks that reach the members above
};

}  // namespace platform::ads
