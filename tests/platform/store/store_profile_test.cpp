/*
 * Checks how the store profile is loaded from JSON in the data directory and what remains when the
 * file is absent or partly wrong. Loading does not fail as a whole: a bad field keeps its default
 * and leaves a warning, while the valid fields still apply.
 */
#include "platform/store/store_profile.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/storage/storage_test_support.h"

namespace platform {
namespace {

TEST(StoreProfile, AbsentFileMeansNoUpdateAndAWorkingReview) {
  engine::testing_support::ScratchDir dir;
  const StoreProfile profile = LoadStoreProfile(dir.path());
  EXPECT_FALSE(profile.update_available);
  EXPECT_FALSE(profile.update_request_fails);
  EXPECT_FALSE(profile.review_request_fails);
  EXPECT_FALSE(profile.review_launch_fails);
}

TEST(StoreProfile, ReadsEveryFieldFromTheDataDir) {
  engine::testing_support::ScratchDir dir;
  engine::testing_support::WriteBytes(dir.path() / kStoreProfileFileName, R"({
    "update": {"available": true, "version": "1.3.0", "request_fails": true, "update_fails": true},
    "review": {"request_fails": true, "launch_fails": true}})");
  const StoreProfile p = LoadStoreProfile(dir.path());
  EXPECT_TRUE(p.update_available);
  EXPECT_EQ(p.update_version, "1.3.0");
  EXPECT_TRUE(p.update_request_fails);
  EXPECT_TRUE(p.update_fails);
  EXPECT_TRUE(p.review_request_fails);
  EXPECT_TRUE(p.review_launch_fails);
}

TEST(StoreProfile, BadPartsAreWarningsAndFallBackWhileTheRestApplies) {
  engine::LogCapture log;
  const StoreProfile p = ParseStoreProfile(
      R"({"update": {"available": "yes", "version": 3}, "review": {"launch_fails": true},
          "colour": 1})");
  EXPECT_FALSE(p.update_available);
  EXPECT_EQ(p.update_version, "");
  EXPECT_TRUE(p.review_launch_fails);
  // The three warnings are for "available", which is not a boolean, "version", which is not a
  // string, and the unknown key "colour".
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("/update/available"));
  EXPECT_TRUE(log.Contains("/colour"));

  // Cleared so that the next log check can be met only by the message from the unparsable text.
  log.Clear();
  EXPECT_FALSE(ParseStoreProfile("{oops").review_launch_fails);
  EXPECT_TRUE(log.Contains("not a JSON object"));
}

}  // namespace
}  // namespace platform
