/*
 * Checks that RealTimeCount saves a UTC stamp on frames while isStartCount is set, and that
 * StartCount turns the stored stamp into the time passed since.
 */
#include "sdk/foundation/prefs/real_time_count.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation {
namespace {

using RealTimeCountTest = testing::SdkTest;

TEST_F(RealTimeCountTest, MeasuresTheTimeSinceTheLastSavedStamp) {
  auto* counter = engine_.CreateObject("Counter")->AddComponent<RealTimeCount>();
  counter->StartCount();
  EXPECT_EQ(counter->timeDifference.count(), 0) << "nothing stored yet";

  counter->isStartCount = true;
  RunFrames(1);
  EXPECT_EQ(settings_->GetString(RealTimeCount::kLastSavedKey),
            engine::FormatIso8601(clock_.UtcNow(), 0));
  counter->isStartCount = false;

  // The clock moves on by 90 seconds without a frame, so the stamp is not renewed and the
  // difference is exactly 90,000 ms.
  clock_.SetUnixMillis(clock_.UnixMillis() + 90'000);
  counter->StartCount();
  EXPECT_EQ(counter->timeDifference.count(), 90'000);
}

TEST_F(RealTimeCountTest, DamagedStampCountsAsNone) {
  // Month 13, day 45 and hour 99 have the right shape but name no real time.
  settings_->SetString(RealTimeCount::kLastSavedKey, "2026-13-45T99:00:00.000Z");
  auto* counter = engine_.CreateObject("Counter")->AddComponent<RealTimeCount>();
  counter->StartCount();
  EXPECT_EQ(counter->timeDifference.count(), 0);
}

}  // namespace
}  // namespace VelmorFoundation
