/*
 * Checks how ParseOptions turns a command line into AppOptions, and how FrameLimit and
 * ScreenshotFrame derive the length of a run and the pictured frame from them. Accepted lines have
 * run set. Help and rejected lines both leave it false and differ by exit code, 0 with output text
 * or 2 with an error.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace inkway {
namespace {

// Puts the program name in argv[0], as main would receive it, so the flags under test begin at
// index 1.
OptionsParseResult Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv = {"inkway"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, ReadsEveryFlag) {
  const auto r = Parse({"--headless", "--frames", "120", "--level", "3", "--script", "s.json",
                        "--data-dir", "/tmp/d", "--assets", "/tmp/a", "--ads", "no-fill",
                        "--offline", "--log-file", "log.txt", "--sandbox", "list"});
  ASSERT_TRUE(r.run) << r.error;
  const AppOptions& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.level, 3);
  EXPECT_EQ(o.script, std::filesystem::path("s.json"));
  EXPECT_EQ(o.data_dir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.assets, std::filesystem::path("/tmp/a"));
  EXPECT_EQ(o.ads, AdsProfile::kNoFill);
  EXPECT_EQ(o.reachable, false);
  EXPECT_EQ(o.log_file, std::filesystem::path("log.txt"));
  EXPECT_EQ(o.sandbox, "list");
  EXPECT_FALSE(o.screenshot);
}

TEST(Options, DefaultsAndFrameLimits) {
  auto r = Parse({});
  ASSERT_TRUE(r.run);
  EXPECT_FALSE(r.options.headless);
  EXPECT_EQ(r.options.ads, AdsProfile::kRealistic);
  EXPECT_FALSE(r.options.reachable);
  EXPECT_FALSE(r.options.data_dir);
  EXPECT_FALSE(r.options.assets);
  EXPECT_FALSE(FrameLimit(r.options));  // a window runs until closed

  r = Parse({"--headless"});
  // A headless run has no window to close, so it gets a default limit where a windowed one has
  // none.
  EXPECT_EQ(FrameLimit(r.options), kDefaultHeadlessFrames);

  r = Parse({"--online"});
  EXPECT_EQ(r.options.reachable, true);

  // A windowed screenshot run ends once the picture is taken...
  r = Parse({"--screenshot", "a.png", "--at-frame", "30"});
  ASSERT_TRUE(r.run) << r.error;
  // Frames count from zero: picturing frame 30 takes 31 frames, 0 to 30.
  EXPECT_EQ(FrameLimit(r.options), 31);
  EXPECT_EQ(ScreenshotFrame(r.options), 30);
  // ...and without --at-frame the picture is of the last frame.
  r = Parse({"--screenshot", "a.png", "--frames", "5"});
  // Five frames are numbered 0 to 4, so the last one is 4.
  EXPECT_EQ(ScreenshotFrame(r.options), 4);
  r = Parse({"--screenshot", "a.png"});
  // With neither flag the run is a single frame, and that frame, number 0, is the picture.
  EXPECT_EQ(FrameLimit(r.options), 1);
  EXPECT_EQ(ScreenshotFrame(r.options), 0);
}

TEST(Options, EveryAdsProfileIsAccepted) {
  const std::pair<const char*, AdsProfile> cases[] = {{"realistic", AdsProfile::kRealistic},
                                                      {"always-fill", AdsProfile::kAlwaysFill},
                                                      {"no-fill", AdsProfile::kNoFill},
                                                      {"flaky", AdsProfile::kFlaky}};
  for (const auto& [name, profile] : cases) {
    const auto r = Parse({"--ads", name});
    ASSERT_TRUE(r.run) << name << ": " << r.error;
    EXPECT_EQ(r.options.ads, profile);
    // The mapping must hold both ways: the name parses to the profile, and the profile gives back
    // the same name.
    EXPECT_EQ(AdsProfileName(profile), name);
  }
}

TEST(Options, RejectsBadCommandLinesNamingTheFlag) {
  struct Case {
    std::vector<const char*> args;
    const char* expected;
  };
  // Each expected text is only a part of the error, enough to show which flag is blamed. In the
  // --at-frame 5 case the run has frames 0 to 4, so 5 is the first value out of range; profile
  // names are case-sensitive, so 'Realistic' is refused.
  const Case cases[] = {
      {{"--online", "--offline"}, "--online excludes --offline"},
      {{"--ads", "sometimes"}, "--ads: unknown profile 'sometimes'"},
      {{"--ads", "Realistic"}, "--ads: unknown profile 'Realistic'"},
      {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
      {{"--frames", "ten"}, "--frames: expected a whole number"},
      {{"--level", "-1"}, "--level: expected a whole number of at least 1"},
      {{"--at-frame", "3"}, "--at-frame requires --screenshot"},
      {{"--screenshot", "a.png", "--at-frame", "-1"}, "--at-frame: expected a whole number"},
      {{"--screenshot", "a.png", "--frames", "5", "--at-frame", "5"}, "--at-frame 5 is past"},
      {{"--screenshot", "a.jpg"}, "must end in .png"},
      {{"--headless", "--screenshot", "a.png"}, "screenshots need the window"},
      {{"--speed", "2"}, "--speed"},
  };
  for (const Case& c : cases) {
    // One more than the flags, for the program name that goes in front.
    const int argc = static_cast<int>(c.args.size()) + 1;
    std::vector<const char*> argv = {"inkway"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const auto r = ParseOptions(argc, argv.data());
    EXPECT_FALSE(r.run) << c.expected;
    // A request for help also leaves run false, so the exit code is what marks this as a usage
    // error.
    EXPECT_EQ(r.exit_code, 2) << c.expected;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error;
  }
}

TEST(Options, HelpPrintsUsageAndExitsZero) {
  const auto r = Parse({"--help"});
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.output.find("--headless"), std::string::npos);
  EXPECT_NE(r.output.find("--sandbox"), std::string::npos);
}

}  // namespace
}  // namespace inkway
