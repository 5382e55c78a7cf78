#include "game/replay/attempt_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/attempt_replay.h"
#include "app/level_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/flow/game_controller.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tools/level/reference_lines.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AttemptRecorder, PruneKeepsTheNewestAttemptsAndNothingElseIsTouched) {
  ScratchDir dir;
  for (int i = 0; i < 105; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "attempt-%015d-0000.json", 1000 + i);
    WriteBytes(dir.path() / name, "{}");
  }
  WriteBytes(dir.path() / "notes.txt", "mine");
  fs::create_directory(dir.path() / "attempt-000000000000001-0000.json");  // not a file
  // A write cut short by a crash an hour ago, and another game's write in progress.
  const fs::path stale = dir.path() / "attempt-000000000000900-0000.json.part";
  WriteBytes(stale, "{\"lev");
  fs::last_write_time(stale, fs::file_time_type::clock::now() - std::chrono::hours(1));
  WriteBytes(dir.path() / "attempt-000000000002000-0000.json.part", "{\"lev");

  AttemptRecorder::Prune(dir.path(), AttemptRecorder::kKeep);
  const std::vector<std::string> left = Names(dir.path());
  ASSERT_EQ(left.size(), 103u);
  EXPECT_EQ(left[0], "attempt-000000000000001-0000.json");
  EXPECT_EQ(left[1], "attempt-000000000001005-0000.json");  // the five oldest went
  EXPECT_EQ(left[100], "attempt-000000000001104-0000.json");
  EXPECT_EQ(left[101], "attempt-000000000002000-0000.json.part");
  EXPECT_EQ(left[102], "notes.txt");
}

std::vector<engine::Vec2> ReferenceLine(int number, bool bonus) {
  tools::level::LevelIssues issues;
  const auto lines = tools::level::LoadReferenceLines(
      fs::path(INKWAY_SOURCE_DIR) / "assets/levels/solutions.json", &issues);
  const tools::level::Line* line = lines.Find(number, bonus);
  return line != nullptr ? *line : std::vector<engine::Vec2>{};
}

// The recorder in a running game: each decided attempt is written once, naming the level the
// player saw (a bonus level by its bonus number), with the steps it really took; an attempt
// that is only begun (the rebuild after a loss) is not written. Each plays back as recorded.
TEST(AttemptRecorder, WritesEachDecidedAttemptAndItPlaysBackAsRecorded) {
  engine::Log::SetStderrEnabled(false);
  ScratchDir dir;
  LevelPlayer player;
  ASSERT_TRUE(player.Boot(10, /*bonus=*/true));
  auto& recorder = player.engine().AddService(
      std::make_unique<AttemptRecorder>(dir.path() / "attempts", "test-build"));
  player.QueueStroke(player.game().levelBuiltAtStep(), StrokeOfLine(ReferenceLine(1, true)));
  const LevelPlayResult won = player.RunToOutcome(20.0);
  ASSERT_EQ(won.outcome, LevelOutcome::Win);
  player.RunFrames(1);
  const fs::path first = recorder.lastWritten();
  ASSERT_FALSE(first.empty());

  ASSERT_TRUE(player.BuildLevel(1, false));
  player.DrawLine({{500.f, 700.f}, {560.f, 700.f}});
  const LevelPlayResult lost = player.RunToOutcome(20.0);
  ASSERT_EQ(lost.outcome, LevelOutcome::Lose);
  player.RunFrames(120);  // the level is built again and waits for a line
  const fs::path second = recorder.lastWritten();
  ASSERT_NE(second, first);
  EXPECT_EQ(Names(dir.path() / "attempts").size(), 2u);

  const struct {
    fs::path file;
    int level;
    bool bonus;
    LevelPlayResult played;
  } cases[] = {{first, 1, true, won}, {second, 1, false, lost}};
  for (const auto& c : cases) {
    std::string why;
    const std::optional<Attempt> attempt = ReadAttemptFile(c.file, &why);
    ASSERT_TRUE(attempt) << why;
    EXPECT_EQ(attempt->build, "test-build");
    EXPECT_EQ(attempt->level, c.level);
    EXPECT_EQ(attempt->bonus, c.bonus);
    EXPECT_EQ(attempt->won, c.played.outcome == LevelOutcome::Win);
    EXPECT_EQ(attempt->steps, c.played.steps_to_outcome);
    const ReplayReport replay = ReplayAttempt(*attempt, {});
    EXPECT_TRUE(replay.same) << replay.ToString();
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace inkway
