/*
 * Checks that CompareVersions orders dotted version texts as -1, 0 or 1, and gives no value when
 * either side is not a plain dotted number. Both tests loop over a table, so a new case is one
 * more row.
 */
#include "sdk/foundation/store/version_compare.h"

#include <gtest/gtest.h>

namespace VelmorFoundation {
namespace {

TEST(CompareVersions, ComparesEachComponentAsANumber) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Missing components count as zero, so "1.2" equals "1.2.0". "1.10.0" comes after "1.2.0"
  // because 10 > 2, although plain text order would say the opposite.
  const Case cases[] = {
      {"1.2.0", "1.10.0", -1},
      {"1.10.0", "1.2.0", 1},
      {"1.2.0", "1.2.0", 0},
      {"1.2", "1.2.0", 0},
      {"1.2.0", "1.3", -1},
      {"2", "1.99.99", 1},
      {"1.02", "1.2", 0},
      {"0.9.9", "1.0.0", -1},
      {"1.123456789012345678901234567890", "1.99", 1},  // longer than any integer type
  };
  for (const Case& c : cases) {
    const auto order = CompareVersions(c.a, c.b);
    ASSERT_TRUE(order.has_value()) << c.a << " vs " << c.b;
    EXPECT_EQ(*order, c.expected) << c.a << " vs " << c.b;
  }
}

TEST(CompareVersions, TextThatIsNotADottedNumberHasNoOrder) {
  for (const char* bad : {"", "1..2", ".1", "1.", "1.2-beta", "v1.2", "1.2 ", "abc"}) {
    EXPECT_FALSE(CompareVersions("1.2.0", bad).has_value()) << bad;
    EXPECT_FALSE(CompareVersions(bad, "1.2.0").has_value()) << bad;
  }
}

}  // namespace
}  // namespace VelmorFoundation
