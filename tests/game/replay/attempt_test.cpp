/*
 * Checks the attempt file format from text to disk. One fully filled attempt is turned into JSON
 * and parsed back field by field, then serves as the good text from which damaged variants are
 * made by single replacements. A refusal is judged by the empty result together with the reason
 * string, which starts with the field at fault. The last test moves to real files in a scratch
 * folder, where writing, reading and their failures are checked.
 */
#include "game/replay/attempt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/storage/storage_test_support.h"

namespace inkway {
namespace {

using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;
using Type = engine::PointerEvent::Type;

// The damage cases below search for this attempt's serialized text, so changing a value here means
// changing their search strings too. Two events share step 4, which shows that steps may repeat
// but not go backwards.
Attempt Sample() {
  Attempt a;
  a.build = "1.0.0+abc";
  a.level = 12;
  a.bonus = true;
  a.looks = {{stored::kCurrentCar, 3}, {stored::kCurrentBackground, 1}};
  // Positions a decimal cannot hold exactly: they must come back as the very same floats.
  a.events = {{4, {Type::Down, {0.1f, 1094.4f}}},
              {4, {Type::Up, {0.1f, 1094.4f}}},
              {9, {Type::Down, {1.0e-7f, -3.3333333f}}},
              {10, {Type::Move, {1079.9999f, 1919.5f}}},
              {12, {Type::Up, {1079.9999f, 1919.5f}}}};
  a.release_step = 12;
  a.won = true;
  a.steps = 181;
  return a;
}

TEST(AttemptFormat, RoundTripKeepsEveryFieldAndTheExactPositions) {
  const Attempt a = Sample();
  std::string why;
  const std::optional<Attempt> back = AttemptFromJson(AttemptToJson(a), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->build, a.build);
  EXPECT_EQ(back->level, a.level);
  EXPECT_EQ(back->bonus, a.bonus);
  // The sizes are asserted before the loop because it indexes both lists with the same i; a
  // shorter result would otherwise be read past its end.
  ASSERT_EQ(back->looks.size(), a.looks.size());
  for (std::size_t i = 0; i < a.looks.size(); ++i) {
    EXPECT_EQ(back->looks[i].first.key, a.looks[i].first.key);
    EXPECT_EQ(back->looks[i].second, a.looks[i].second);
  }
  EXPECT_EQ(back->release_step, a.release_step);
  EXPECT_EQ(back->won, a.won);
  EXPECT_EQ(back->steps, a.steps);
  ASSERT_EQ(back->events.size(), a.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    EXPECT_EQ(back->events[i].step, a.events[i].step) << i;
    EXPECT_EQ(back->events[i].event.type, a.events[i].event.type) << i;
    EXPECT_EQ(back->events[i].event.position.x, a.events[i].event.position.x) << i;
    EXPECT_EQ(back->events[i].event.position.y, a.events[i].event.position.y) << i;
  }
  EXPECT_NE(AttemptToJson(a).find("[10,\"move\",1079.9999,1919.5]"), std::string::npos)
      << "positions are written short: " << AttemptToJson(a);
}

// Every damaged or hostile file is refused with the field that is wrong, never a throw.
TEST(AttemptFormat, RefusesDamagedFilesNamingTheField) {
  const std::string good = AttemptToJson(Sample());
  // Replaces only the first match. "1079.9999," occurs in both the move and the final up, so the
  // damage lands in events[3], the index the expected reason names. A search string that is not
  // found fails the test instead of quietly trying the good text.
  const auto with = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    std::string why;
  };
  // Each reason is a prefix of the full message. Several values sit just past a limit: 30001 steps
  // against 30000, or step 3 after an event at step 4. 18446744073709551615 is the largest
  // unsigned 64-bit value, which would turn into -1 if narrowed to a signed integer, and 1e39 is
  // valid JSON but beyond the range of a float.
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"{\"format\":", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {std::string(100, '[') + std::string(100, ']'), "nested deeper than 8 levels"},
      {with("inkway-attempt", "other"), "format: "},
      {with("\"version\":1", "\"version\":2"), "version: not 1"},
      {with("\"level\":12", "\"level\":0"), "level: "},
      {with("\"level\":12", "\"level\":18446744073709551615"), "level: "},
      {with("\"level\":12", "\"level\":1e400"), "not valid JSON"},
      {with("\"bonus\":true", "\"bonus\":1"), "bonus: "},
      {with("\"current_car\":3", "\"current_car\":-1"), "looks.current_car: "},
      {with("\"current_car\":3", "\"level\":3"), "looks: a key other than"},
      {with("\"outcome\":\"win\"", "\"outcome\":\"draw\""), "outcome: "},
      {with("\"steps\":181", "\"steps\":30001"), "steps: "},
      {with("\"release\":12", "\"release\":0"), "release: "},
      {with("\"release\":12", "\"release\":18446744073709551615"), "release: "},
      {with("[9,\"down\"", "[3,\"down\""), "events[2][0]: not a step in 4..30000"},
      {with("[4,\"up\"", "[4,\"lift\""), "events[1][1]: "},
      {with("1079.9999,", "1e39,"), "events[3][2]: "},
      {with("1919.5]", "-100001]"), "events[3][3]: "},
      {with("[4,\"up\",0.1,1094.4]", "[4,\"up\",0.1]"), "events[1]: not [step"},
      {with("\"events\":[", "\"evts\":["), "events: missing"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(AttemptFromJson(c.text, &why)) << c.text;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(why.rfind(c.why, 0), 0u) << "got '" << why << "' for " << c.text.substr(0, 200);
  }

  std::string many = R"({"format":"inkway-attempt","version":1,"level":1,"outcome":"lose",)"
                     R"("steps":5,"events":[)";
  // The <= makes one event more than the limit, 20001 in all.
  for (std::size_t i = 0; i <= Attempt::kMaxEvents; ++i) many += "[1,\"move\",1,1],";
  // Turns the comma after the last event into the bracket that closes the array, so the text stays
  // valid JSON and the count is what gets refused.
  many.back() = ']';
  many += "}";
  std::string why;
  EXPECT_FALSE(AttemptFromJson(many, &why));
  EXPECT_EQ(why, "events: more than 20000");
}

TEST(AttemptFormat, FilesAreReadOnlyWhenRegularAndSmallAndWrittenWhole) {
  ScratchDir dir;
  const auto file = dir.path() / "attempt.json";
  std::string why;
  ASSERT_TRUE(WriteAttemptFile(file, Sample(), &why)) << why;
  // No partial file may remain beside the finished one after a successful write.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "attempt.json.part"));
  ASSERT_TRUE(ReadAttemptFile(file, &why)) << why;

  EXPECT_FALSE(ReadAttemptFile(dir.path(), &why));
  EXPECT_EQ(why, dir.path().string() + ": not a regular file (a directory)");
  // One byte over the limit, so the size decides before the content, which is only spaces, is
  // reported as bad JSON.
  WriteBytes(file, std::string(Attempt::kMaxFileBytes + 1, ' '));
  EXPECT_FALSE(ReadAttemptFile(file, &why));
  EXPECT_EQ(why.rfind(file.string() + ": file is too large", 0), 0u) << why;

  // The parent folder does not exist, and the write must report that instead of creating it.
  EXPECT_FALSE(WriteAttemptFile(dir.path() / "missing" / "a.json", Sample(), &why));
  EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

}  // namespace
}  // namespace inkway
