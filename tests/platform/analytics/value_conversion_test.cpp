/*
 * Checks how a RemoteValue is read as an integer, real, boolean or string, and which inputs have
 * no reading in the wanted type. The conversions return an optional, so a refused value can be
 * told from a converted zero or false. Rounding is checked through ConvertToLong, while the range
 * limits are put to RoundHalfToEven directly.
 */
#include "platform/analytics/value_conversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform {
namespace {

TEST(RemoteValueConversion, RealsRoundToTheNearestIntegerWithHalvesToEven) {
  struct Case {
    double in;
    std::int64_t out;
  };
  // Doubles near 1e15 are 0.125 apart, so 1e15 + 0.5 is held exactly and is a true tie, which goes
  // down to the even 1'000'000'000'000'000.
  const Case cases[] = {{2.5, 2},   {3.5, 4},
                        {-2.5, -2}, {-3.5, -4},
                        {4.5, 4},   {0.5, 0},
                        {1.5, 2},   {-0.5, 0},
                        {2.4, 2},   {2.6, 3},
                        {-2.6, -3}, {7.0, 7},
                        {0.0, 0},   {1e15 + 0.5, 1'000'000'000'000'000}};
  for (const Case& c : cases) {
    const auto got = ConvertToLong(RemoteValue(c.in));
    ASSERT_TRUE(got.has_value()) << c.in;
    EXPECT_EQ(*got, c.out) << c.in;
  }
}

TEST(RemoteValueConversion, RealsWithoutAnIntegerReadingHaveNone) {
  // The last value is 2^63, one past the largest int64, so it is refused, while -2^63 below is
  // exactly the smallest int64 and converts.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 1e300, -1e19,
                     9223372036854775808.0}) {
    EXPECT_FALSE(RoundHalfToEven(bad).has_value()) << bad;
  }
  EXPECT_EQ(RoundHalfToEven(-9223372036854775808.0), std::numeric_limits<std::int64_t>::min());
}

TEST(RemoteValueConversion, GeneralConversionsBetweenKinds) {
  EXPECT_EQ(ConvertToLong(RemoteValue(true)), 1);
  EXPECT_EQ(ConvertToLong(RemoteValue(std::string(" 42 "))), 42);
  // Text has to be a whole integer: "4.5" is refused here, although the real 4.5 rounds to 4.
  EXPECT_FALSE(ConvertToLong(RemoteValue(std::string("4.5"))).has_value());
  EXPECT_FALSE(ConvertToLong(RemoteValue(std::string("sixty"))).has_value());
  EXPECT_EQ(ConvertToDouble(RemoteValue(std::int64_t{3})), 3.0);
  EXPECT_EQ(ConvertToDouble(RemoteValue(std::string("4.5"))), 4.5);
  EXPECT_EQ(ConvertToBool(RemoteValue(std::string("TRUE"))), true);
  EXPECT_EQ(ConvertToBool(RemoteValue(std::int64_t{0})), false);
  EXPECT_EQ(ConvertToBool(RemoteValue(2.5)), true);
  EXPECT_FALSE(ConvertToBool(RemoteValue(std::string("yes"))).has_value());
  EXPECT_EQ(ConvertToString(RemoteValue(std::string("1.0.0"))), "1.0.0");
  EXPECT_FALSE(ConvertToString(RemoteValue(std::int64_t{1})).has_value());
}

}  // namespace
}  // namespace platform
