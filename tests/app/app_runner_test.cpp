/*
 * Checks the command line from outside by running the built binary with different flags, then
 * reading its exit code, its output and the files it leaves. Log lines are matched as substrings
 * of stderr, so rewording a message in the app breaks these tests. Failed expectations print the
 * captured output, as the child process is gone by then.
 */
#include "app/app_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/app_binary.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

TEST_F(AppBinaryTest, HeadlessRunBootsIntoTheGameAndOpensTheSettingsStore) {
  const RunResult r = Run("--headless --frames 120 " + DataDirArg());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("I Game scene loaded\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("I Exit after 120 frames\n"), std::string::npos) << r.err;
  // The data dir was not created by the fixture, so finding the database shows that the run made
  // both.
  EXPECT_TRUE(fs::exists(dir_ / "data" / "settings.sqlite"));
}

TEST_F(AppBinaryTest, PlaysAScriptAndCopiesTheLog) {
  const fs::path script = dir_ / "taps.json";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // child reads it. Ten frames are numbered 0 to 9: the click at 3 can play, while the event at
  // 500 has to trigger the warning below.
  std::ofstream(script) << R"({"events": [{"at": 3, "type": "click", "x": 540, "y": 960},
                                          {"at": 500, "type": "down", "x": 1, "y": 1}]})";
  const fs::path log = dir_ / "run.log";
  const RunResult r = Run("--headless --frames 10 --script '" + script.string() + "' --log-file '" +
                          log.string() + "' " + DataDirArg());
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("3 events"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("W " + script.string() + ": events after frame 9 are never played"),
            std::string::npos)
      << r.err;
  const std::string copy = ReadAll(log);
  EXPECT_NE(copy.find("Game scene loaded"), std::string::npos) << copy;
}

TEST_F(AppBinaryTest, BadToolInputsExitNonZeroWithAClearLine) {
  const fs::path bad = dir_ / "bad.json";
  // Well-formed JSON with an unknown event type, so the error comes from checking the event and
  // not from parsing.
  std::ofstream(bad) << R"({"events": [{"at": 0, "type": "swipe", "x": 1, "y": 1}]})";
  struct Case {
    std::string args;
    int exit_code;
    std::string expected;
  };
  // Script files that cannot be used exit with 1, while bad flags or flag values exit with 2. The
  // flag cases pass no data dir, as they are expected to stop at the arguments.
  const Case cases[] = {
      {"--headless --script '" + bad.string() + "' " + DataDirArg(), 1,
       "E " + bad.string() + ": $.events[0].type: unknown type \"swipe\""},
      {"--headless --script '" + (dir_ / "none.json").string() + "' " + DataDirArg(), 1,
       "E " + (dir_ / "none.json").string() + ": cannot read pointer script"},
      {"--headless --online --offline", 2, "E --online excludes --offline"},
      {"--headless --ads generous", 2, "E --ads: unknown profile 'generous'"},
      {"--headless --screenshot x.png", 2, "E --screenshot: screenshots need the window"},
      {"--headless --sandbox nowhere", 2, "E --sandbox: no scenario named 'nowhere'"},
  };
  for (const Case& c : cases) {
    const RunResult r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST_F(AppBinaryTest, SandboxListPrintsTheRegistry) {
  const RunResult r = Run("--sandbox list");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // Looks for a few known names only, so adding a scenario does not break the test.
  for (const char* name : {"car_slope", "falling_line", "triggers", "ui_test"}) {
    EXPECT_NE(r.out.find(name), std::string::npos) << name << " missing from:\n" << r.out;
  }
}

TEST_F(AppBinaryTest, OffscreenWindowTakesAScreenshotAndExits) {
  const fs::path png = dir_ / "shot.png";
  // The system's EGL driver leaks a few allocations whenever a window is created (SDL alone
  // shows it), so a sanitizer build must not count leaks in this child.
  const std::string env =
      "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "
      "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\"";
  const RunResult r = Run("--frames 5 --screenshot '" + png.string() + "' " + DataDirArg(), env);
  // A machine without offscreen video skips the test; any other failure still reaches the exit
  // code check.
  if (r.err.find("The window could not be opened") != std::string::npos) {
    GTEST_SKIP() << "no offscreen video here: " << r.err;
  }
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.err.find("I Exit after 5 frames"), std::string::npos) << r.err;
  // The first eight bytes are the PNG signature, which shows the file's type but says nothing
  // about the picture.
  EXPECT_EQ(ReadAll(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace inkway
