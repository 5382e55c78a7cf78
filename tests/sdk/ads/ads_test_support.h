#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/simulated_ad_networks.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"
#include "tests/support/sqlite_query.h"

namespace VelmorFoundation::testing {

// The SDK test engine with the simulated ad networks added in a held delivery mode: network
// answers wait in the queue until the test releases them (Release), so every case runs the same
// way. The controller is created by the first Ads() call and has run its first frame after it.
class AdsTest : public SdkTest {
 protected:
  explicit AdsTest(const std::string& profile = "always-fill",
                   platform::ads::AdDelivery delivery = platform::ads::AdDelivery::kManual) {
    networks_ = &engine_.AddService(std::make_unique<platform::ads::SimulatedAdNetworks>(
        *platform::ads::AdsProfileByName(profile), delivery));
  }

  Ads::AdsMediationController& Ads() {
    if (ads_ == nullptr) {
      ads_ = Ads::AdsMediationController::Instance();
      RunFrames(1);  // Start: the main thread is known from here on
    }
    return *ads_;
  }
  platform::ads::SimulatedAdNetworks& Networks() { return *networks_; }
  // Releases every held network answer (and those they cause) on this thread.
  int Release() { return networks_->queue().ReleaseAll(); }
  // Runs frames, releasing network answers after each one.
  void Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
      Release();
      RunFrames(1);
    }
  }
  // The player waits out the countdown (and the reward time) and closes the ad.
  bool WatchAndClose() {
    networks_->stage().Advance(60, std::nullopt);
    return networks_->stage().CloseFullscreen();
  }
  // The player closes the ad at once, before any reward.
  bool CloseEarly() { return networks_->stage().CloseFullscreen(/*force=*/true); }

  // Starts the analytics service, with `remote_config` (JSON) as the fetched remote values.
  void StartAnalytics(const std::string& remote_config = "") {
    if (!remote_config.empty())
      std::ofstream(data_dir_.path() / "remote_config.json") << remote_config;
    auto& firebase = Firebase::FirebaseManager::Instance();
    firebase.InitializeFirebaseRemoteConfig(Firebase::RemoteConfigDefaults{});
    firebase.Initialize(false);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 4; ++i) {
      Firebase::FirebaseManager::Instance().service().Flush();
      RunFrames(1);
    }
    Firebase::FirebaseManager::Instance().service().Flush();
  }
  // The parameter lists (JSON) of every `name` event in analytics.sqlite, oldest first.
  std::vector<std::string> EventParams(const std::string& name) {
    Settle();
    std::vector<std::string> params;
    for (const auto& row : engine::testing::QueryRows(
             data_dir_.path() / "analytics.sqlite",
             "SELECT params FROM events WHERE name = '" + name + "' ORDER BY id")) {
      params.push_back(row[0]);
    }
    return params;
  }

  platform::ads::SimulatedAdNetworks* networks_ = nullptr;
  Ads::AdsMediationController* ads_ = nullptr;
};

}  // namespace VelmorFoundation::testing
