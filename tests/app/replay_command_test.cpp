/*
 * Checks that an attempt recorded by the app in one process replays to the same outcome on the
 * same fixed step in another. Record turns a line into a pointer script, plays it headless in a
 * data directory of its own and returns the attempt file left there; the tests then pass such a
 * file, or one written by hand, to --replay. They judge the exit code and the printed text.
 */
#include "app/replay_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/replay/attempt.h"
#include "tests/app/app_binary.h"
#include "tools/level/reference_lines.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

// Headless start-up (the loading screen) ends well before this frame.
constexpr int kDrawFrame = 1000;

// A pointer script drawing `line` one point a frame from kDrawFrame.
std::string ScriptDrawing(const std::vector<engine::Vec2>& line) {
  // There is one event more than there are points: the release comes a frame after the last point,
  // at the same place. Two points give down at frame 1000, move at 1001 and up at 1002. The line
  // must hold at least one point.
  std::string events;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const engine::Vec2 at = line[std::min(i, line.size() - 1)];
    const char* type = i == 0 ? "down" : i == line.size() ? "up" : "move";
    events += std::string(events.empty() ? "" : ",") +
              "{\"at\":" + std::to_string(kDrawFrame + static_cast<int>(i)) + ",\"type\":\"" +
              type + "\",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) + "}";
  }
  return "{\"events\":[" + events + "]}";
}

class ReplayCommandTest : public AppBinaryTest {
 protected:
  // Plays level 1 in the real game with `line` drawn; the attempt file it recorded.
  fs::path Record(const std::string& name, const std::vector<engine::Vec2>& line) {
    const fs::path script = dir_ / (name + ".json");
    std::ofstream(script) << ScriptDrawing(line);
    const fs::path data = dir_ / name;
    // The run lasts 500 frames past the first pointer event, and both the drawing, at a frame a
    // point, and the rest of the play must fit in them.
    const RunResult r =
        Run("--headless --level 1 --frames " + std::to_string(kDrawFrame + 500) + " --script '" +
            script.string() + "' --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.exit_code, 0) << r.err;
    std::vector<fs::path> files;
    // With an error code, a missing attempts directory gives an empty range instead of an
    // exception, and the count below reports it.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / "attempts", ec))
      files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u) << r.err;
    // The expectations above don't end the helper, so an empty path tells the caller that nothing
    // was recorded.
    return files.empty() ? fs::path() : files.front();
  }
};

// What a player did in one process ends the same way, on the same fixed step, in another.
TEST_F(ReplayCommandTest, RecordedWinAndLossReplayInAFreshProcessOnTheSameStep) {
  tools::level::LevelIssues issues;
  const auto lines = tools::level::LoadReferenceLines(
      fs::path(INKWAY_SOURCE_DIR) / "assets/levels/solutions.json", &issues);
  const tools::level::Line* reference = lines.Find(1, false);
  ASSERT_NE(reference, nullptr);
  struct Case {
    std::string name;
    std::vector<engine::Vec2> line;
    bool won;
  };
  const std::vector<Case> cases = {
      {"win", *reference, true},
      {"lose", {{500.f, 700.f}, {560.f, 700.f}}, false},  // a dash in the sky: the car falls
  };
  for (const Case& c : cases) {
    const fs::path file = Record(c.name, c.line);
    ASSERT_FALSE(file.empty()) << c.name;
    std::string why;
    const std::optional<Attempt> recorded = ReadAttemptFile(file, &why);
    ASSERT_TRUE(recorded) << why;
    EXPECT_EQ(recorded->won, c.won) << c.name;
    EXPECT_EQ(recorded->level, 1);
    EXPECT_FALSE(recorded->events.empty());
    EXPECT_GT(recorded->release_step, 0);

    // The second run changes the frame rate and makes frame times uneven; the result must still
    // fall on the recorded step, since it may depend on fixed steps alone.
    for (const char* how : {"--headless", "--headless --frame-hz 144 --frame-jitter"}) {
      const RunResult r = Run(std::string(how) + " --replay '" + file.string() + "'");
      EXPECT_EQ(r.exit_code, 0) << c.name << " " << how << "\n" << r.out << r.err;
      const std::string outcome = file.string() + ": level 1: " + (c.won ? "win " : "lose ");
      EXPECT_TRUE(r.out.starts_with(outcome)) << r.out;
      // With the prefix above this pins the whole output except the seconds figure between "win "
      // or "lose " and " s".
      EXPECT_TRUE(
          r.out.ends_with(" s (step " + std::to_string(recorded->steps) + "), as recorded\n"))
          << how << ": " << r.out;
    }
  }
}

TEST_F(ReplayCommandTest, AMismatchOrADamagedFileExitsWithOne) {
  Attempt changed;
  changed.level = 1;
  changed.won = true;  // nothing drawn: level 1 is lost, not won
  changed.steps = 100;
  std::string why;
  const fs::path file = dir_ / "changed.json";
  ASSERT_TRUE(WriteAttemptFile(file, changed, &why)) << why;
  const RunResult mismatch = Run("--headless --replay '" + file.string() + "'");
  EXPECT_EQ(mismatch.exit_code, 1) << mismatch.err;
  // The recorded 100 steps print as 2.00 s, which is 0.02 s a step.
  EXPECT_NE(mismatch.out.find(", recorded win 2.00 s (step 100)\n"), std::string::npos)
      << mismatch.out;

  // A path that can't be replayed exits with 1, contradictory flags with 2. Reading /dev/zero
  // never reaches an end, so it has to be refused by its file type.
  const struct {
    std::string args;
    int exit_code;
    std::string expected;
  } cases[] = {
      {"--headless --replay '" + dir_.string() + "'", 1,
       "E --replay: " + dir_.string() + ": not a regular file (a directory)"},
      {"--headless --replay /dev/zero", 1, "E --replay: /dev/zero: not a regular file (a device)"},
      {"--replay x.json --level 3", 2, "E --level excludes --replay"},
  };
  for (const auto& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
  }
}

}  // namespace
}  // namespace inkway
