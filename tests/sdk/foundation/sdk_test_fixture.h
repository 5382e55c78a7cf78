#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/time/clock.h"
#include "sdk/foundation/sdk_host.h"
#include "tests/engine/storage/storage_test_support.h"

namespace VelmorFoundation::testing {

// A headless engine of an app at version 1.2.0 with in-memory stored settings and a scratch
// data dir, bound to the SDK; every SDK singleton is dropped after the test.
class SdkTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  static constexpr char kAppVersion[] = "1.2.0";

  SdkTest() {
    settings_ =
        &engine_.AddService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
    SdkHost::Bind(engine_, data_dir_.path());
  }
  void TearDown() override { SdkHost::ResetForTests(); }

  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) {
      clock_.Advance(kFrame);
      engine_.Frame(kFrame);
    }
  }

  engine::testing_support::ScratchDir data_dir_;
  engine::ManualClock clock_;
  engine::Engine engine_{clock_, engine::AppInfo{"com.velmor.inkway", kAppVersion}};
  engine::SettingsStore* settings_ = nullptr;
};

}  // namespace VelmorFoundation::testing
