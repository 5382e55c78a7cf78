/*
 * Checks the parts of the level probe: the rank correlation, the player that tries one line on a
 * level, the rule that a win with a tipped car does not count, and the probing of several levels
 * by one or more workers. The play tests use the shipped level 1 and its reference line, so they
 * also depend on those assets.
 */
#include "tools/level/level_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tools/level/reference_lines.h"

namespace tools::level {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

TEST(RankCorrelation, FollowsTheOrderNotTheValues) {
  struct Case {
    std::vector<double> a, b;
    double expected;
  };
  // In the last row the tied values 1, 1, 2, 2 get the ranks 1.5, 1.5, 3.5, 3.5. Against the ranks
  // 1 to 4 the products of the deviations sum to 4, and 4 / sqrt(5 * 4) = 0.894.
  const Case cases[] = {
      {{1, 2, 3, 4}, {0.1, 0.5, 0.6, 9}, 1.0},
      {{1, 2, 3, 4}, {0.9, 0.8, 0.2, 0.1}, -1.0},
      {{1, 2, 3}, {0.5, 0.5, 0.5}, 0.0},  // no spread: no correlation
      {{1}, {1}, 0.0},
      {{1, 2, 3, 4}, {1, 1, 2, 2}, 0.894},  // ties share their mean rank
  };
  for (const Case& c : cases) EXPECT_NEAR(RankCorrelation(c.a, c.b), c.expected, 0.001);
}

TEST(ProbePlayer, TellsAnUprightWinFromNothingDrawn) {
  LevelIssues issues;
  const ReferenceLines lines = LoadReferenceLines(kAssets / "levels" / "solutions.json", &issues);
  const Line* reference = lines.Find(1, false);
  ASSERT_NE(reference, nullptr);
  ProbePlayer player(kAssets, 12.0);
  const auto layout = player.Layout({1, false});
  ASSERT_TRUE(layout.has_value());
  ASSERT_EQ(layout->cars.size(), 1u);
  EXPECT_LT(layout->cars[0].at.x, layout->cars[0].flag.x);

  const ProbePlay won = player.Play({1, false}, *reference);
  EXPECT_EQ(won.outcome, inkway::LevelOutcome::Win);
  EXPECT_EQ(won.cars_home, 1);
  EXPECT_LT(won.worst_tilt, 45.f);

  // An empty line on the same player and level is the counterpart: the win above must come from
  // the line, not from the car rolling home by itself.
  const ProbePlay nothing = player.Play({1, false}, {});
  EXPECT_NE(nothing.outcome, inkway::LevelOutcome::Win);
  EXPECT_EQ(nothing.cars_home, 0);
}

TEST(CheckOutcome, AWinWithACarOnItsSideOrRoofIsNoWin) {
  struct Case {
    float tilt;
    bool won;
    const char* text;
  };
  // The limit is inclusive: 45 degrees still wins and 46 does not. The text keeps "win 2.00 s"
  // either way and only adds the tilt, so won() has to be asked for the verdict.
  const Case cases[] = {{0.f, true, "level 8: win 2.00 s"},
                        {45.f, true, "level 8: win 2.00 s"},
                        {46.f, false, "level 8: win 2.00 s, tilted 46 degrees"},
                        {175.f, false, "level 8: win 2.00 s, tilted 175 degrees"}};
  for (const Case& c : cases) {
    CheckOutcome outcome;
    outcome.level = {8, false};
    outcome.play = {inkway::LevelOutcome::Win, 2.0};
    outcome.worst_tilt = c.tilt;
    EXPECT_EQ(outcome.won(), c.won) << c.tilt;
    EXPECT_EQ(outcome.ToString(), c.text);
  }
}

TEST(ProbeLevels, WorkersReportWhatOneProcessDoes) {
  const std::vector<LevelTarget> targets = {{1, false}, {2, false}};
  const auto alone = ProbeLevels({kAssets, 1, 14}, targets);
  // Only the worker count differs from the run above.
  const auto sharded = ProbeLevels({kAssets, 2, 14}, targets);
  ASSERT_EQ(alone.size(), 2u);
  ASSERT_EQ(sharded.size(), 2u);
  // Results are compared by index, so they must come back in the order of the targets however the
  // work was shared out.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_TRUE(alone[i].played);
    EXPECT_EQ(alone[i].winning, sharded[i].winning) << i;
    EXPECT_EQ(alone[i].lines, sharded[i].lines) << i;
    EXPECT_EQ(sharded[i].level.number, targets[i].number);
  }
  // Even the first levels are lost by every line drawn without thought.
  std::ostringstream report;
  EXPECT_TRUE(ReportProbe(alone, 1, report)) << report.str();
  std::ostringstream strict;
  // A copy of a real result with only the level number and the winning lines changed. One entry in
  // `winning` gives the "1 of" in the report.
  LevelProbe lucky = alone[0];
  lucky.level.number = 5;
  lucky.winning = {"flat y=900"};
  EXPECT_FALSE(ReportProbe({lucky}, 4, strict));
  EXPECT_NE(strict.str().find("level 5: 1 of"), std::string::npos) << strict.str();
}

}  // namespace
}  // namespace tools::level
