// A level's outcome depends only on the level and the line: every shipped reference line gives
// the same outcome on the same fixed step at any frame rate, with jittered frames and after
// other plays in the same game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/level_player.h"
#include "engine/core/log.h"
#include "tools/level/level_check.h"
#include "tools/level/reference_lines.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using tools::level::LevelTarget;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

std::vector<LevelTarget> Targets() {
  return tools::level::AllLevels(tools::level::LevelSet::Scan(kAssets / "levels"));
}

// Returns an empty line when the target has no entry; SetUp turns that into a failure. The points
// are copied out because the pointer leads into the local `lines`.
std::vector<engine::Vec2> LineOf(const LevelTarget& target) {
  tools::level::LevelIssues issues;
  const tools::level::ReferenceLines lines =
      tools::level::LoadReferenceLines(kAssets / "levels" / "solutions.json", &issues);
  const tools::level::Line* line = lines.Find(target.number, target.bonus);
  return line != nullptr ? *line : std::vector<engine::Vec2>{};
}

struct Frames {
  const char* name;
  double hz;
  bool jitter;
};

// Each call makes a new player, so nothing from an earlier play can influence the result.
LevelPlayResult PlayFresh(const LevelTarget& target, Frames frames) {
  LevelPlayerOptions options;
  options.assets_root = kAssets;
  options.frame_hz = frames.hz;
  options.jitter = frames.jitter;
  LevelPlayer player(options);
  return player.PlayLevel(target.number, target.bonus, LineOf(target));
}

// Joins outcome and step into one text, so a mismatch prints both, for example "Win on step 412".
std::string Describe(const LevelPlayResult& r) {
  return LevelOutcomeName(r.outcome) + " on step " + std::to_string(r.steps_to_outcome);
}

class LevelDeterminism : public ::testing::TestWithParam<LevelTarget> {
 protected:
  void SetUp() override {
    // A global switch, so TearDown turns it on again for the tests that follow.
    engine::Log::SetStderrEnabled(false);
    ASSERT_FALSE(LineOf(GetParam()).empty()) << "no reference line";
  }
  void TearDown() override { engine::Log::SetStderrEnabled(true); }
};

TEST_P(LevelDeterminism, SameOutcomeAndStepAtEveryFrameRate) {
  const LevelPlayResult at60 = PlayFresh(GetParam(), {"60 Hz", 60.0, false});
  // Two timeouts would agree with each other without showing anything about the level, so the 60
  // Hz run must reach a real outcome before it serves as the yardstick.
  ASSERT_NE(at60.outcome, LevelOutcome::Timeout);
  for (const Frames frames : {Frames{"30 Hz", 30.0, false}, Frames{"120 Hz", 120.0, false},
                              Frames{"144 Hz", 144.0, false}, Frames{"jittered", 60.0, true}}) {
    EXPECT_EQ(Describe(PlayFresh(GetParam(), frames)), Describe(at60)) << frames.name;
  }
}

TEST_P(LevelDeterminism, SameOutcomeAndStepAfterOtherPlays) {
  const LevelTarget target = GetParam();
  const LevelPlayResult alone = PlayFresh(target, {"60 Hz", 60.0, false});
  // Another level played to its end first, in the same game.
  const std::vector<LevelTarget> all = Targets();
  // Picks the first level, or the last if the target is itself the first. Bonus 1 shares its
  // number with level 1, hence the test of the bonus flag.
  const LevelTarget other =
      all.front().number == target.number && !target.bonus ? all.back() : all.front();
  LevelPlayerOptions options;
  options.assets_root = kAssets;
  LevelPlayer player(options);
  // The result is ignored; the play is here for whatever state it may leave in the game.
  player.PlayLevel(other.number, other.bonus, LineOf(other));
  EXPECT_EQ(Describe(player.PlayLevel(target.number, target.bonus, LineOf(target))),
            Describe(alone));
}

// GoogleTest needs unique names of letters, digits and underscores; the prefix keeps Level1 and
// Bonus1 apart.
std::string CaseName(const ::testing::TestParamInfo<LevelTarget>& info) {
  return (info.param.bonus ? "Bonus" : "Level") + std::to_string(info.param.number);
}

// The targets are read when GoogleTest registers its tests, so a new level file brings its own
// cases.
INSTANTIATE_TEST_SUITE_P(Shipped, LevelDeterminism, ::testing::ValuesIn(Targets()), CaseName);

}  // namespace
}  // namespace inkway
