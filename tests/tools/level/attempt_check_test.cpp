/*
 * Records a winning attempt, writes it to a scratch folder and has the level tool's check command
 * replay it, expecting the same ending. The attempt is made by playing level 1's reference line,
 * so the expected step count comes from the game itself and follows changes to its physics. An
 * altered copy and a damaged file are then put beside it to show that each failure is named and
 * counted. The second test covers arguments that leave nothing to check or that contradict each
 * other.
 */
#include "tools/level/attempt_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tools/level/level_tool.h"
#include "tools/level/reference_lines.h"

namespace tools::level {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;

const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

// Level 1 played with its reference line, as the recorder would have kept it.
inkway::Attempt PlayedAttempt() {
  LevelIssues issues;
  const ReferenceLines lines = LoadReferenceLines(kAssets / "levels/solutions.json", &issues);
  inkway::Attempt attempt;
  attempt.level = 1;
  attempt.events = inkway::StrokeOfLine(*lines.Find(1, false));
  // The stroke is released on the step of its last event, so the line has no pause at its end.
  attempt.release_step = attempt.events.back().step;
  inkway::LevelPlayerOptions options;
  options.assets_root = kAssets;
  const inkway::LevelPlayResult played =
      inkway::LevelPlayer(options).PlayStroke(1, false, attempt.events);
  // The result is taken from this play and not assumed; the test asserts `won` before it relies on
  // the text "win".
  attempt.won = played.outcome == inkway::LevelOutcome::Win;
  attempt.steps = played.steps_to_outcome;
  return attempt;
}

struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

ToolRun CheckTool(const std::vector<std::string>& paths) {
  // --assets is an option of the tool as a whole, so it goes before the subcommand, and the paths
  // follow as the arguments of check.
  std::vector<std::string> args = {"--assets", kAssets.string(), "check"};
  args.insert(args.end(), paths.begin(), paths.end());
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunLevelTool(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(AttemptCheck, FolderPassesWhenEveryAttemptEndsAsRecordedAndNamesEachOneThatDoesNot) {
  engine::Log::SetStderrEnabled(false);
  ScratchDir dir;
  const inkway::Attempt good = PlayedAttempt();
  ASSERT_TRUE(good.won);
  std::string why;
  ASSERT_TRUE(inkway::WriteAttemptFile(dir.path() / "a-good.json", good, &why)) << why;

  const ToolRun pass = CheckTool({dir.path().string()});
  EXPECT_EQ(pass.code, 0) << pass.err;
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(pass.out.rfind((dir.path() / "a-good.json").string() + ": level 1: win ", 0), 0u)
      << pass.out;
  // The time in seconds between the two checked parts is left open; the step count must match
  // exactly.
  EXPECT_TRUE(pass.out.ends_with(" s (step " + std::to_string(good.steps) + "), as recorded\n"))
      << pass.out;

  inkway::Attempt late = good;
  late.steps += 1;  // one step off is a mismatch
  ASSERT_TRUE(inkway::WriteAttemptFile(dir.path() / "b-late.json", late, &why)) << why;
  // Cut off after its first member, so parsing fails before any attempt can be replayed.
  WriteBytes(dir.path() / "c-damaged.json", "{\"format\":\"inkway-attempt\",");
  // Not a .json file, so the folder scan passes over it and it is missing from the total of 3
  // below.
  WriteBytes(dir.path() / "notes.txt", "not an attempt");

  const ToolRun fail = CheckTool({dir.path().string()});
  EXPECT_EQ(fail.code, 1);
  EXPECT_NE(fail.err.find((dir.path() / "b-late.json").string() + ": level 1: win "),
            std::string::npos)
      << fail.err;
  EXPECT_NE(fail.err.find(", recorded win "), std::string::npos) << fail.err;
  EXPECT_NE(fail.err.find((dir.path() / "c-damaged.json").string() + ": not valid JSON\n"),
            std::string::npos)
      << fail.err;
  // The three are a-good, b-late and c-damaged. The unreadable file counts as a failed attempt
  // just like the one that ended on another step.
  EXPECT_NE(fail.err.find("2 of 3 attempts did not end as recorded"), std::string::npos);

  // A single file is checked as it is.
  EXPECT_EQ(CheckTool({(dir.path() / "a-good.json").string()}).code, 0);
  engine::Log::SetStderrEnabled(true);
}

TEST(AttemptCheck, NamesWhatCannotBeChecked) {
  ScratchDir dir;
  const struct {
    std::vector<std::string> args;
    int code;
    std::string error;
  } cases[] = {
      {{dir.path().string()}, 1, "no attempt files (*.json) in the folders given"},
      {{(dir.path() / "none").string()}, 1, (dir.path() / "none").string() + ": no such file"},
      {{"3", dir.path().string()}, 2, "give level numbers or attempt files and folders, not both"},
      {{"--bonus", dir.path().string()}, 2, "not both"},
  };
  for (const auto& c : cases) {
    const ToolRun run = CheckTool(c.args);
    EXPECT_EQ(run.code, c.code) << c.args.back();
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace tools::level
