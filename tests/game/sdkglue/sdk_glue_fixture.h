#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/time/clock.h"
#include "platform/analytics/analytics_service_config.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/sdk_host.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/platform/attribution/attribution_test_support.h"

namespace inkway::testing {

// A headless engine bound to the SDK, with the analytics and attribution stand-ins completing
// their calls only when the test settles them (deterministic order), stored settings in memory
// and a scratch data dir holding analytics.sqlite. Every SDK singleton is dropped afterwards.
class SdkGlueTest : public ::testing::Test {
 protected:
  using Rows = std::vector<std::vector<std::string>>;
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    engine_.AddService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
    platform::AnalyticsServiceConfig analytics;
    analytics.worker_mode = platform::WorkerMode::kManual;
    engine_.AddService(std::make_unique<platform::AnalyticsServiceConfig>(analytics));
    platform::AttributionServiceConfig attribution;
    attribution.data_dir = dir_.path();
    attribution.worker_mode = platform::WorkerMode::kManual;
    attribution_ = &engine_.AddService(
        std::make_unique<platform::AttributionService>(attribution, engine_.clock()));
    VelmorFoundation::SdkHost::Bind(engine_, dir_.path());
    firebase().service().SetWriteObserver([this](const std::string& what) {
      writes_.push_back(what);  // manual mode: always on this thread
    });
  }
  void TearDown() override { VelmorFoundation::SdkHost::ResetForTests(); }

  VelmorFoundation::Firebase::FirebaseManager& firebase() {
    return VelmorFoundation::Firebase::FirebaseManager::Instance();
  }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(kFrame);
      engine_.Frame(kFrame);
    }
  }
  // Lets both services complete what is queued and the main thread run their continuations.
  void Settle(int rounds = 4) {
    for (int i = 0; i < rounds; ++i) {
      firebase().service().RunPending();
      attribution_->RunPending();
      RunFrames(1);
    }
    firebase().service().RunPending();
    attribution_->RunPending();
  }
  // Starts the analytics service, so later events go straight to it.
  void StartAnalytics() {
    firebase().Initialize(false);
    Settle();
    ASSERT_TRUE(firebase().IsInitialized());
  }

  // No rows while neither service has written anything (the file comes with the first record).
  Rows Query(const std::string& sql) const {
    if (!std::filesystem::exists(dir_.path() / "analytics.sqlite")) return {};
    return platform::testing_support::QueryRows(dir_.path() / "analytics.sqlite", sql);
  }
  Rows Events() const { return Query("SELECT name, params FROM events ORDER BY id"); }
  Rows Properties() const { return Query("SELECT name, value FROM user_properties ORDER BY name"); }
  // Empty until the attribution service first wrote (its tables come with its first record).
  Rows AttributionTokens() const {
    if (Query("SELECT name FROM sqlite_master WHERE name = 'attribution_events'").empty()) {
      return {};
    }
    return Query("SELECT token FROM attribution_events ORDER BY id");
  }

  engine::testing_support::ScratchDir dir_;
  engine::ManualClock clock_;
  engine::Engine engine_{clock_, engine::AppInfo{"com.velmor.inkway", "1.4.0"}};
  platform::AttributionService* attribution_ = nullptr;
  std::vector<std::string> writes_;  // "event:<name>" / "property:<name>", in storing order
  engine::LogCapture log_;
};

}  // namespace inkway::testing
