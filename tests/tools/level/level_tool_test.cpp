/*
 * Runs the level tool in process through its validate, check, render and sheet subcommands and
 * compares exit code, output and error text. The validate tests use fixture files and edited
 * copies of the valid one, check and render work on the shipped assets, and sheet works on a
 * trimmed copy of them. Code 0 is success, 1 a problem with a file or level, and 2 bad usage;
 * kExitNoVideo makes the picture tests skip instead of fail.
 */
#include "tools/level/level_tool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/tool_run.h"
#include "tools/level/level_image.h"

namespace tools::level {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ScratchDir;

const fs::path kSource = fs::path(INKWAY_SOURCE_DIR);
const std::string kAssets = (kSource / "assets").string();

using inkway::testing::ToolRun;

ToolRun Tool(const std::vector<std::string>& args) {
  return inkway::testing::RunTool(RunLevelTool, args);
}

TEST(LevelTool, ValidatePrintsEachProblemAndFailsOnAnyError) {
  const std::string valid = (kSource / "tests/tools/level/fixtures/valid_level.json").string();
  const std::string broken = (kSource / "tests/tools/level/fixtures/unknown_tag.json").string();
  const ToolRun ok = Tool({"validate", valid});
  EXPECT_EQ(ok.code, 0) << ok.err;
  EXPECT_EQ(ok.out, "1 file checked: 0 errors, 0 warnings\n");

  // The sound file beside the broken one does not rescue the run. Problems go to err as file, JSON
  // path and message, while the summary goes to out.
  const ToolRun bad = Tool({"validate", valid, broken});
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err.rfind(broken + ": /children/0/tag: unknown tag 'Killzone'", 0), 0u) << bad.err;
  EXPECT_EQ(bad.out, "2 files checked: 1 error, 0 warnings\n");

  // A file that cannot be read is reported in the same form, with "/" as the place because there
  // is no document to point into.
  const ToolRun missing = Tool({"validate", "/nonexistent/level_1.json"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("/nonexistent/level_1.json: /: "), std::string::npos);
}

// Files that would crash or stall the game are reported like any other error, never a crash.
TEST(LevelTool, ValidateRefusesValuesTheGameCannotTake) {
  const std::string valid =
      engine::testing_support::ReadBytes(kSource / "tests/tools/level/fixtures/valid_level.json");
  // Edits the first match in a copy of the fixture. `from` must occur there exactly, spaces
  // included: otherwise find gives npos and std::string::replace throws std::out_of_range.
  const auto replace = [&](const std::string& from, const std::string& to) {
    std::string text = valid;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Left without its closing bracket, which is added where the case is built.
  std::string spawns = R"("spawnControllers": [)";
  for (int i = 0; i < 500; ++i)
    spawns += std::string(i ? "," : "") + R"({"goal": "Goal", "spawn": "Spawn"})";
  struct Case {
    const char* label;
    std::string text;
    const char* error;  // the start of the error after the file name
  };
  // Each error must name the exact place. 3.4e38 and 1e15 parse as numbers and are refused by a
  // range check at their own path, whereas 1e999 does not fit a double, so parsing itself fails
  // and the path is just "/". The particle system is inserted after the goal controller, which
  // makes it components/2 of the third child.
  const Case cases[] = {
      {"spawn far off", replace("[-2.0, -1.5]", "[3.4e38, -1.5]"),
       "/children/1/transform/position/0: 3.4e+38 is outside the range"},
      {"huge size", replace("[6.0, 2.0]", "[1e15, 2.0]"),
       "/children/0/components/0/size/0: 1e+15 is outside the range"},
      {"beyond double range", replace("[6.0, 2.0]", "[1e999, 2.0]"), "/: number out of range"},
      {"a spawn repeated 500 times",
       replace(R"("spawnControllers": [{"goal": "Goal", "spawn": "Spawn"}])", spawns + "]"),
       "/components/0/spawnControllers: a list of 500 entries; at most 64"},
      {"a huge particle burst",
       replace(R"({"type": "GoalController"})",
               R"({"type": "GoalController"}, {"type": "ParticleSystem", "burstCount": 1e9})"),
       "/children/2/components/2/burstCount: 1000000000.0 is outside 0..2000"},
  };
  ScratchDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string file = (dir.path() / "hostile.json").string();
    engine::testing_support::WriteBytes(file, c.text);
    const ToolRun run = Tool({"validate", file});
    EXPECT_EQ(run.code, 1);
    // Only the start of the first error is fixed; the message shown on failure is cut to 300
    // characters because the input can be long.
    EXPECT_EQ(run.err.rfind(file + ": " + c.error, 0), 0u) << run.err.substr(0, 300);
  }
}

// Nesting this deep overflowed the stack (a segfault instead of a report); objects as well as
// arrays, whole or cut short.
TEST(LevelTool, ValidateReportsFarTooDeepNestingInsteadOfCrashing) {
  constexpr int kDepth = 130000;
  std::string objects;
  for (int i = 0; i < kDepth; ++i) objects += R"({"a": )";
  // The innermost value is 1, followed by one closing brace for each opened object, so this text
  // is valid JSON apart from its depth.
  objects += "1" + std::string(kDepth, '}');
  const std::string valid =
      engine::testing_support::ReadBytes(kSource / "tests/tools/level/fixtures/valid_level.json");
  // The last text never closes its brackets. It must still be reported as too deep, so the depth
  // limit has to act while reading, before the missing end is noticed.
  const std::pair<const char*, std::string> nestings[] = {
      {"arrays", std::string(kDepth, '[') + std::string(kDepth, ']')},
      {"objects", objects},
      {"cut short", std::string(kDepth, '[')},
  };
  ScratchDir dir;
  for (const auto& [label, nesting] : nestings) {
    SCOPED_TRACE(label);
    std::string text = valid;
    // 10 is the length of "[6.0, 2.0]", the size value that the nesting takes the place of.
    text.replace(text.find("[6.0, 2.0]"), 10, nesting);
    const std::string file = (dir.path() / "deep.json").string();
    engine::testing_support::WriteBytes(file, text);
    const ToolRun run = Tool({"validate", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err.rfind(file + ": /: nested deeper than 160 levels", 0), 0u)
        << run.err.substr(0, 300);
  }
}

TEST(LevelTool, UsageErrorsExitWithTwo) {
  EXPECT_EQ(Tool({}).code, 2);
  EXPECT_EQ(Tool({"validate"}).code, 2);
  EXPECT_EQ(Tool({"render", "3"}).code, 2);  // no -o
  // Level 0 is refused as an argument. A number that is allowed but has no asset, such as bonus 99
  // in a later test, ends with 1 instead.
  EXPECT_EQ(Tool({"check", "0"}).code, 2);
  EXPECT_EQ(Tool({"frobnicate"}).code, 2);
}

TEST(LevelTool, CheckPlaysAShippedLevelsReferenceLineToAWin) {
  const ToolRun run = Tool({"--assets", kAssets, "check", "1"});
  EXPECT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_TRUE(run.out.starts_with("level 1: win ")) << run.out;
  // Ending right after the seconds also rules out a tilted car, which would add ", tilted N
  // degrees".
  EXPECT_TRUE(run.out.ends_with(" s\n")) << run.out;
}

TEST(LevelTool, CheckFailsForALevelWithoutAnAsset) {
  const ToolRun run = Tool({"--assets", kAssets, "check", "--bonus", "99"});
  EXPECT_EQ(run.code, 1);
  // The result line of the level goes to out even when it fails; the tally of failures goes to
  // err.
  EXPECT_EQ(run.out, "bonus 99: no asset\n");
  EXPECT_NE(run.err.find("1 of 1 levels did not win"), std::string::npos);
}

// SDL video may be missing where the tests run; the tool then says so with its own exit code.
#define SKIP_WITHOUT_VIDEO(run) \
  if ((run).code == kExitNoVideo) GTEST_SKIP() << "no SDL video here: " << (run).err

TEST(LevelTool, RenderWritesAThumbnailPng) {
  ScratchDir dir;
  const fs::path png = dir.path() / "level_2.png";
  const ToolRun run = Tool({"--assets", kAssets, "render", "2", "-o", png.string()});
  // Must come before the check for code 0, which a machine without video would fail. GTEST_SKIP
  // returns from the test, so the macro has to stand in the test body itself.
  SKIP_WITHOUT_VIDEO(run);
  ASSERT_EQ(run.code, 0) << run.err;
  const auto image = LoadPng(png);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 270);
  EXPECT_EQ(image->height, 480);
  // The reference line's colour appears in the picture.
  int line_pixels = 0;
  // The pixels are four bytes each, red, green, blue and alpha, hence the step of 4.
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    const auto* p = &image->rgba[i];
    // Accepts a range of strong red, low green and middling blue, not one exact colour.
    if (p[0] > 200 && p[1] < 90 && p[2] > 100 && p[2] < 190) ++line_pixels;
  }
  EXPECT_GT(line_pixels, 50);
}

TEST(LevelTool, SheetLaysOutEveryLevelOfTheSet) {
  // An assets copy with two levels keeps the sheet small and fast.
  ScratchDir dir;
  const fs::path assets = dir.path() / "assets";
  // The whole assets folder is copied, so the deletions below never touch the source tree and the
  // tool still finds its other assets.
  fs::copy(kSource / "assets", assets, fs::copy_options::recursive);
  for (const auto& entry : fs::directory_iterator(assets / "levels")) {
    const std::string name = entry.path().filename().string();
    // solutions.json stays because it holds the reference lines of the two levels that are kept.
    if (name != "level_1.json" && name != "level_2.json" && name != "solutions.json") {
      fs::remove(entry.path());
    }
  }
  const fs::path png = dir.path() / "sheet.png";
  const ToolRun run = Tool({"--assets", assets.string(), "sheet", "-o", png.string()});
  SKIP_WITHOUT_VIDEO(run);
  ASSERT_EQ(run.code, 0) << run.err;
  const auto image = LoadPng(png);
  ASSERT_TRUE(image.has_value());
  // Two 180x320 tiles side by side with margins and a label strip.
  EXPECT_EQ(image->width, 10 + 2 * 190);
  // The height is 370: a margin of 10, the 320 px tile, a 30 px label strip and another margin.
  // The width above is 390, each tile taking 180 plus 10.
  EXPECT_EQ(image->height, 10 + 320 + 30 + 10);

  // Level 5 was deleted from this copy, so render has nothing to draw. The sheet already written
  // at the same path does not make it succeed.
  const ToolRun missing = Tool({"--assets", assets.string(), "render", "5", "-o", png.string()});
  EXPECT_EQ(missing.code, 1);
}

}  // namespace
}  // namespace tools::level
