#include "tools/level/level_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace tools::level {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

// Checking the whole set in one game and checking a level on its own report the same result
// for every level: nothing a play leaves behind reaches the next one.
TEST(LevelCheck, WholeSetAndSingleLevelChecksAgreeOnEveryLevel) {
  engine::Log::SetStderrEnabled(false);
  const std::vector<LevelTarget> targets = AllLevels(LevelSet::Scan(kAssets / "levels"));
  ASSERT_FALSE(targets.empty());
  const std::vector<CheckOutcome> together = CheckLevels(kAssets, targets);
  ASSERT_EQ(together.size(), targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::vector<CheckOutcome> alone = CheckLevels(kAssets, {targets[i]});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(together[i].ToString(), alone[0].ToString());
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace tools::level
