/*
 * Checks how a list of owned ids, kept as one string of decimals joined by '+', is read and
 * extended. A table feeds stored strings to Parse and compares the ids and the warnings; the plain
 * tests cover Append, whose output goes back through Parse, and ParseId, which judges a single
 * piece.
 */
#include "game/shop/owned_id_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_names.h"

namespace inkway {
namespace {

struct ParseCase {
  const char* stored;
  std::vector<std::int32_t> ids;
  bool warns;
};

class OwnedIdListParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(OwnedIdListParseTest, KeepsEveryReadableIdInStoredOrder) {
  const ParseCase& c = GetParam();
  engine::LogCapture log;
  EXPECT_EQ(OwnedIdList::Parse(c.stored, "purchased_car"), c.ids) << c.stored;
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warns ? 1 : 0) << c.stored;
  if (c.warns) {
    EXPECT_TRUE(log.Contains("purchased_car"));
  }
}

// Empty pieces are skipped without a warning: "+0++4+" gives {0, 4}. An unreadable piece is
// dropped with a warning and the rest is kept: "1++x+3" gives {1, 3}.
INSTANTIATE_TEST_SUITE_P(
    Lists, OwnedIdListParseTest,
    ::testing::Values(ParseCase{"0", {0}, false}, ParseCase{"0+2+5", {0, 2, 5}, false},
                      ParseCase{"0+3+1", {0, 3, 1}, false},
                      ParseCase{"0+2+2", {0, 2, 2}, false},  // duplicates are kept
                      ParseCase{"", {}, false}, ParseCase{"+0++4+", {0, 4}, false},
                      ParseCase{"1++x+3", {1, 3}, true},
                      ParseCase{"0+ 2+3", {0, 3}, true},           // no spaces in ids
                      ParseCase{"0+99999999999+1", {0, 1}, true},  // past 32 bits
                      ParseCase{"0+2.5+1", {0, 1}, true}, ParseCase{"junk", {}, true},
                      ParseCase{"0+-1", {0, -1}, false}),  // a decimal, just never an index
    [](const auto& test) { return engine::testing::TestNameFrom(test.param.stored); });

TEST(OwnedIdListTest, AppendRoundTrips) {
  std::string stored = "0";
  // The string grows from "0" to "0+2" and then to "0+2+5".
  for (std::int32_t id : {2, 5}) stored = OwnedIdList::Append(stored, id);
  EXPECT_EQ(stored, "0+2+5");
  EXPECT_EQ(OwnedIdList::Parse(stored, "k"), (std::vector<std::int32_t>{0, 2, 5}));
}

TEST(OwnedIdListTest, ParseIdAcceptsOnlyWholeDecimals) {
  EXPECT_EQ(OwnedIdList::ParseId("12"), 12);
  EXPECT_EQ(OwnedIdList::ParseId("2147483647"), 2147483647);
  // 2147483648 is one past the largest signed 32-bit value, which is accepted above.
  for (const char* bad : {"", "+3", "3x", "0x3", "2147483648", " 1"}) {
    EXPECT_FALSE(OwnedIdList::ParseId(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace inkway
