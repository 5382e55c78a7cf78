/*
 * Checks how an ads profile is chosen and adjusted: a built-in profile is looked up by name, JSON
 * overrides are laid over it, and a file in the data directory can supply both. A refused override
 * leaves the base value in place and costs a warning, so the tests compare the resulting fields
 * together with the warning count.
 */
#include "platform/ads/ads_profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/storage/storage_test_support.h"

namespace platform::ads {
namespace {

TEST(AdsProfileTest, NamedProfiles) {
  EXPECT_EQ(AdsProfileByName("always-fill")->fill_rate, 1.0);
  EXPECT_EQ(AdsProfileByName("no-fill")->fill_rate, 0.0);
  EXPECT_GT(AdsProfileByName("flaky")->duplicate_callback_rate, 0.0);
  EXPECT_GT(AdsProfileByName("flaky")->never_answer_rate, 0.0);
  EXPECT_FALSE(AdsProfileByName("generous").has_value());
}

TEST(AdsProfileTest, OverridesApplyWhatIsValidAndWarnAboutTheRest) {
  struct Case {
    const char* text;
    double fill_rate;
    int warnings;
  } cases[] = {
      {R"({"fill_rate": 0.5})", 0.5, 0},
      {R"({"fill_rate": 1.5})", 0.9, 1},
      {R"({"fill_rate": "all"})", 0.9, 1},
      {R"({"fil_rate": 0.5, "fill_rate": 0.25})", 0.25, 1},
      {R"(not json)", 0.9, 1},
  };
  // The base fill rate is 0.9, so a case that expects 0.9 shows a refused override. In the fourth
  // case the unknown key warns while the valid 0.25 beside it still applies.
  for (const Case& c : cases) {
    engine::LogCapture log;
    const AdsProfile profile = ApplyAdsProfileOverrides(*AdsProfileByName("realistic"), c.text);
    EXPECT_EQ(profile.fill_rate, c.fill_rate) << c.text;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warnings) << c.text;
  }
  // The minimum of 2 is above the maximum of 1, so the maximum is raised to 2.
  const AdsProfile profile = ApplyAdsProfileOverrides(
      *AdsProfileByName("realistic"), R"({"min_latency_s": 2, "max_latency_s": 1})");
  EXPECT_EQ(profile.max_latency_s, 2.0) << "the range never runs backwards";
}

TEST(AdsProfileTest, TheDataDirFileNamesTheProfileUnlessTheCommandLineDoes) {
  engine::testing_support::ScratchDir dir;
  EXPECT_EQ(LoadAdsProfile(dir.path()).name, "realistic");
  std::ofstream(dir.path() / kAdsProfileFileName) << R"({"profile": "no-fill", "seed": 7})";
  EXPECT_EQ(LoadAdsProfile(dir.path()).name, "no-fill");
  EXPECT_EQ(LoadAdsProfile(dir.path()).seed, 7u);
  EXPECT_EQ(LoadAdsProfile(dir.path(), "always-fill").fill_rate, 1.0);
  EXPECT_EQ(LoadAdsProfile(dir.path(), "always-fill").seed, 7u) << "overrides still apply";
}

}  // namespace
}  // namespace platform::ads
