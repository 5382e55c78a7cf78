/*
 * Runs LevelValidator against files on disk. Fixtures with one fault each must yield one error
 * with the right file and JSON path, the valid fixture must yield nothing, and the shipped levels
 * may yield warnings but no errors. The later tests build a level folder in a scratch directory
 * from copies of the valid fixture, varying ground heights and reference lines. Validating one
 * file of that folder also brings findings about its siblings and solutions.json, so a test has to
 * write its levels and lines before it calls ValidateSet.
 */
#include "tools/level/level_validator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/engine/storage/storage_test_support.h"

namespace tools::level {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ScratchDir;

const fs::path kFixtures = fs::path(INKWAY_SOURCE_DIR) / "tests/tools/level/fixtures";
const fs::path kShippedLevels = fs::path(INKWAY_SOURCE_DIR) / "assets/levels";

// An empty result means no issues, so comparing it with "" both checks for silence and prints the
// unexpected issues when the check fails.
std::string Dump(const LevelIssues& issues) {
  std::string text;
  for (const LevelIssue& issue : issues) text += issue.ToString() + "\n";
  return text;
}

// Drops warnings and keeps the validator's order, which lets tests index into the result.
LevelIssues Errors(const LevelIssues& issues) {
  LevelIssues errors;
  for (const LevelIssue& issue : issues) {
    if (issue.error()) errors.push_back(issue);
  }
  return errors;
}

// `path` is compared as a whole, while `message` need only occur somewhere in the issue's message.
struct BrokenFixture {
  const char* file;
  const char* path;
  const char* message;
};

// Each fixture is the valid one with a single fault, so exactly one error names it.
const BrokenFixture kBrokenFixtures[] = {
    {"bad_json.json", "/", "malformed JSON at byte"},
    {"unknown_component.json", "/children/1/components/1/type",
     "unknown component type 'Rigidbody3D'"},
    {"unknown_field.json", "/children/0/components/0/sizee",
     "unknown field 'sizee' of BoxCollider2D"},
    {"wrong_type.json", "/children/0/components/0/size", "expected [x, y], got string"},
    {"dangling_reference.json", "/components/0/spawnControllers/0/goal",
     "dangling reference: no object at 'Goal Flag'"},
    {"unknown_tag.json", "/children/0/tag", "unknown tag 'Killzone' (known: NORMALCAR,"},
    {"unknown_layer.json", "/children/3/layer", "unknown layer 'Cars'"},
    {"ui_layer_number.json", "/children/3/layer",
     "unknown layer 5 'UI' (the physics layers are Default, NoDraw, Car, Line)"},
    {"missing_level_controller.json", "/components", "the root object has no LevelController"},
    {"no_spawn_entries.json", "/components/0/spawnControllers",
     "no spawn entries: the level never spawns a car"},
    // What the player must see stays on screen and clear of the title bar.
    {"car_off_screen.json", "/children/1",
     "the car 'Spawn' (x -3.20..-1.80, y -1.92..-1.15) is not inside the play area"},
    {"flag_off_screen.json", "/children/2", "the flag 'Goal' (x 2.15..2.95"},
    {"zone_in_title_bar.json", "/children/3",
     "the zone 'No Draw' (x -0.50..0.50, y 2.50..3.50) reaches into the title bar"},
    {"unknown_sound.json", "/children/4/components/2/explosiveSFX",
     "no sound group named 'Kaboom'"},
};

TEST(LevelValidator, RejectsEachBrokenFixtureWithFileAndJsonPath) {
  const LevelValidator validator;
  for (const BrokenFixture& fixture : kBrokenFixtures) {
    SCOPED_TRACE(fixture.file);
    const fs::path file = kFixtures / fixture.file;
    const LevelIssues issues = validator.Validate({file});
    // ASSERT leaves the test here when the count is wrong, because the checks below read
    // issues[0].
    ASSERT_EQ(issues.size(), 1u) << Dump(issues);
    EXPECT_TRUE(issues[0].error());
    EXPECT_EQ(issues[0].file, file.string());
    EXPECT_EQ(issues[0].path, fixture.path);
    // A substring search lets the table hold part of a message: the entry for the flag stops after
    // the x range.
    EXPECT_NE(issues[0].message.find(fixture.message), std::string::npos) << Dump(issues);
    // With a start position of 0, rfind can match only at the very beginning, so this checks the
    // prefix "file: path: ".
    EXPECT_EQ(issues[0].ToString().rfind(file.string() + ": " + fixture.path + ": ", 0), 0u);
  }
}

TEST(LevelValidator, AcceptsTheValidFixtureAndEveryShippedLevelFile) {
  const LevelValidator validator;
  EXPECT_EQ(Dump(validator.Validate({kFixtures / "valid_level.json"})), "");

  std::vector<fs::path> shipped;
  // Takes every entry of the folder, so the reference lines are validated along with the levels.
  for (const auto& entry : fs::directory_iterator(kShippedLevels)) shipped.push_back(entry.path());
  ASSERT_GE(shipped.size(), 12u);  // levels 1-10, bonus 1 and the reference lines at least
  // Only errors are compared, so a shipped level may carry warnings without failing the test.
  EXPECT_EQ(Dump(Errors(validator.Validate(shipped))), "");
}

// A level folder made of copies of the valid fixture, as level_<n>.json and bonus_<n>.json.
class LevelSetTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder_); }

  // Each level its own ground height, so no two share a layout.
  void AddLevel(int number, bool bonus = false, float ground_shift = 0.f) {
    // Overwrites the file if that number already exists, which tests use to replace a single
    // level.
    nlohmann::json doc = ReadJson(kFixtures / "valid_level.json");
    if (bonus) doc["components"][0]["isLevelBonus"] = true;
    // A ground_shift of 0 means the default. Level 3 gets 0.6 and its ground lies at y -3.6; bonus
    // 1 gets 41 * 0.2 = 8.2 and lies at -11.2. The step of 0.2 exceeds the 0.15 units within which
    // layouts count as the same, and the offset of 40 keeps bonus levels apart from normal levels
    // up to 40.
    const float shift = ground_shift != 0.f
                            ? ground_shift
                            : 0.2f * static_cast<float>(bonus ? number + 40 : number);
    doc["children"][0]["transform"]["position"] = nlohmann::json::array({0.0, -3.0 - shift});
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the validator reads it.
    std::ofstream(File(number, bonus)) << doc.dump(2);
  }
  void AddLevels(int count) {
    for (int n = 1; n <= count; ++n) AddLevel(n);
  }
  // Reference lines for the given levels and bonus levels.
  void WriteLines(const std::vector<int>& levels, const std::vector<int>& bonus) {
    // Level n ends at y 500 + 60 * n: level 21 ends at 1760, still on the 1920 px high canvas,
    // while level 24 would end at 1940, outside it.
    nlohmann::json doc = {{"levels", nlohmann::json::object()},
                          {"bonus", nlohmann::json::object()}};
    // Lines of different slopes and lengths, so no two levels share a solution.
    for (int n : levels) doc["levels"][std::to_string(n)] = {{100, 900}, {300, 500 + 60 * n}};
    // nlohmann::json turns a brace list into an object only if each element is a pair that starts
    // with a string, so these number pairs become arrays of points.
    for (int n : bonus) doc["bonus"][std::to_string(n)] = {{100, 200}, {300 + 100 * n, 200}};
    std::ofstream(folder_ / "solutions.json") << doc.dump();
  }
  fs::path File(int number, bool bonus = false) const {
    return folder_ / ((bonus ? "bonus_" : "level_") + std::to_string(number) + ".json");
  }
  // Names only level 1, so that file has to exist; the findings about the other files come from
  // the validator looking at the folder around it.
  LevelIssues ValidateSet() const { return validator_.Validate({File(1)}); }

  // A missing or malformed file makes parse throw, which fails the test that asked for it.
  static nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }

  // Has to be declared before folder_, whose initializer calls dir_.path().
  ScratchDir dir_;
  fs::path folder_ = dir_.path() / "levels";
  LevelValidator validator_;
};

TEST_F(LevelSetTest, EveryReachableBonusNeedsAnAsset) {
  // Bonus 1 belongs to level 10 and bonus 2 to level 20, so 21 levels call for two bonus files and
  // only the first is written.
  AddLevels(21);
  AddLevel(1, true);
  WriteLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {1});
  const LevelIssues issues = ValidateSet();
  ASSERT_EQ(issues.size(), 1u) << Dump(issues);
  EXPECT_TRUE(issues[0].error());
  EXPECT_EQ(issues[0].file, File(20).string());
  EXPECT_EQ(issues[0].message,
            "bonus level 2 is reachable from level 20 but has no asset (expected " +
                File(2, true).string() + ")");

  AddLevel(2, true);
  // WriteLines replaces the whole file, so the levels are listed again together with the new
  // bonus.
  WriteLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, {1, 2});
  EXPECT_EQ(Dump(ValidateSet()), "");
}

TEST_F(LevelSetTest, NineLevelsReachNoBonusAndAnUnreachableBonusIsOnlyAWarning) {
  // One level short of the tenth, which bonus 1 depends on.
  AddLevels(9);
  AddLevel(1, true);
  WriteLines({1, 2, 3, 4, 5, 6, 7, 8, 9}, {1});
  const LevelIssues issues = ValidateSet();
  ASSERT_EQ(issues.size(), 1u) << Dump(issues);
  EXPECT_FALSE(issues[0].error());
  EXPECT_EQ(
      issues[0].ToString(),
      File(1, true).string() + ": /: warning: bonus level 1 is never offered: it needs level 10");
}

TEST_F(LevelSetTest, ALevelAfterAGapIsNeverReached) {
  AddLevels(2);
  AddLevel(4);
  WriteLines({1, 2, 4}, {});
  const LevelIssues errors = Errors(ValidateSet());
  ASSERT_EQ(errors.size(), 1u) << Dump(errors);
  EXPECT_EQ(errors[0].file, File(4).string());
  EXPECT_EQ(errors[0].message,
            "level 4 is never reached: level 3 has no asset, so the series ends at level 2");
}

TEST_F(LevelSetTest, BonusFlagMustMatchTheFileName) {
  AddLevels(10);
  nlohmann::json doc = ReadJson(kFixtures / "valid_level.json");
  // Levels 1 to 10 have their ground between -3.2 and -5.0, so -12.0 cannot add a shared-layout
  // error to the one expected here.
  doc["children"][0]["transform"]["position"] = nlohmann::json::array({0.0, -12.0});
  std::ofstream(File(1, true)) << doc.dump(2);  // a bonus file without isLevelBonus
  doc["components"][0]["isLevelBonus"] = true;
  // This is the height AddLevel(3) had given the file (3.0 + 3 * 0.2), so level 3 keeps a layout
  // of its own and differs only in the flag.
  doc["children"][0]["transform"]["position"] = nlohmann::json::array({0.0, -3.6});
  std::ofstream(File(3)) << doc.dump(2);  // a normal level marked as a bonus
  WriteLines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1});
  const LevelIssues errors = Errors(validator_.Validate({File(1, true), File(3)}));
  ASSERT_EQ(errors.size(), 2u) << Dump(errors);
  EXPECT_EQ(errors[0].path, "/components/0/isLevelBonus");
  EXPECT_EQ(errors[0].message, "a bonus level must set isLevelBonus to true");
  EXPECT_EQ(errors[1].file, File(3).string());
  EXPECT_EQ(errors[1].message, "a normal level must not set isLevelBonus");
}

TEST_F(LevelSetTest, ReferenceLinesMissingOrMalformed) {
  AddLevels(2);
  // No solutions.json: a warning, not an error.
  LevelIssues issues = ValidateSet();
  ASSERT_EQ(issues.size(), 1u) << Dump(issues);
  EXPECT_FALSE(issues[0].error());
  EXPECT_EQ(issues[0].file, (folder_ / "solutions.json").string());

  // Level 2 without a line and a line for a level that does not exist: warnings.
  WriteLines({1, 7}, {});
  issues = ValidateSet();
  EXPECT_FALSE(HasErrors(issues)) << Dump(issues);
  ASSERT_EQ(issues.size(), 2u) << Dump(issues);
  EXPECT_EQ(issues[0].path, "/levels");
  EXPECT_EQ(issues[0].message, "level 2 has no reference line");
  EXPECT_EQ(issues[1].path, "/levels/7");

  // Broken entries are errors at their JSON path.
  std::ofstream(folder_ / "solutions.json")
      << R"({"levels": {"1": [[10, 20], [2000, 30]], "2": [[1, "x"]], "02": [[1, 1]]},
            "bonus": [], "extra": 1})";
  const LevelIssues errors = Errors(ValidateSet());
  // The expected order is that of the sorted keys nlohmann::json keeps: bonus, extra, then levels,
  // where "02" comes before "1".
  ASSERT_EQ(errors.size(), 5u) << Dump(errors);
  EXPECT_EQ(errors[0].path, "/bonus");
  EXPECT_EQ(errors[1].path, "/extra");
  EXPECT_EQ(errors[2].path, "/levels/02");
  EXPECT_EQ(errors[3].path, "/levels/1/1");
  EXPECT_EQ(errors[3].message, "point [2000, 30] is outside the 1080x1920 canvas");
  EXPECT_EQ(errors[4].path, "/levels/2/0");
}

TEST_F(LevelSetTest, NoTwoLevelsShareALayoutOrASolution) {
  AddLevels(4);
  // The ground moves to -3.1, which is 0.1 from level 1 at -3.2 but 0.3 from level 2 at -3.4, so
  // level 1 is the only match.
  AddLevel(3, false, 0.2f - 0.1f);  // level 1's ground, a little higher
  nlohmann::json doc = {{"levels", nlohmann::json::object()}, {"bonus", nlohmann::json::object()}};
  doc["levels"]["1"] = {{100, 900}, {300, 950}, {500, 900}};
  // Level 1's line drawn 100 px right and 100 px lower, with more points.
  doc["levels"]["2"] = {{200, 1000}, {300, 1025}, {400, 1050}, {500, 1025}, {600, 1000}};
  // Same ends as level 1's line, but the middle point is 100 px off them instead of 50, which must
  // be enough to count as another line.
  doc["levels"]["3"] = {{100, 900}, {300, 1000}, {500, 900}};
  // Level 1's line again, but far from it on the screen: another place, another answer.
  doc["levels"]["4"] = {{500, 1500}, {700, 1550}, {900, 1500}};
  std::ofstream(folder_ / "solutions.json") << doc.dump();

  const LevelIssues errors = Errors(ValidateSet());
  ASSERT_EQ(errors.size(), 2u) << Dump(errors);
  EXPECT_EQ(errors[0].file, (folder_ / "solutions.json").string());
  EXPECT_EQ(errors[0].path, "/levels/2");
  EXPECT_NE(errors[0].message.find("the reference line of level 2 is that of level 1, drawn in"),
            std::string::npos)
      << Dump(errors);
  EXPECT_EQ(errors[1].file, File(3).string());
  EXPECT_EQ(errors[1].message,
            "the same ground, cars and flags as level 1 (all within 0.15 units): no two levels "
            "share a layout");
}

}  // namespace
}  // namespace tools::level
