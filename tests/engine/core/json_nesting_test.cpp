/*
 * Checks that JsonNestingError names the first bracket beyond the allowed depth and returns
 * nothing when the text stays within it.
 */
#include "engine/core/json_nesting.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(JsonNesting, CountsArraysAndObjectsOutsideStrings) {
  struct Case {
    std::string text;
    int max_depth;
    const char* error;  // nullptr: within the limit
  };
  // Byte offsets count from zero. In the second case the brackets at 0, 6, 10 and 16 reach depth
  // 4, so the one at 17 is reported.
  const Case cases[] = {
      {R"({"a": [1, {"b": []}]})", 4, nullptr},
      {R"({"a": [1, {"b": [[]]}]})", 4, "nested deeper than 4 levels at byte 17"},
      {R"(["[[[[", "{{{{"])", 1, nullptr},  // brackets inside strings
      {R"(["\"[[[[", "\\", [2]])", 1, "nested deeper than 1 levels at byte 17"},
      {std::string(1000000, '[') + std::string(1000000, ']'), kMaxJsonNesting,
       "nested deeper than 160 levels at byte 160"},
      {"]]]]]][[", 2, nullptr},  // malformed text is for the parser to report
  };
  for (const Case& c : cases) {
    const auto error = JsonNestingError(c.text, c.max_depth);
    if (c.error == nullptr) {
      // The message is streamed only on failure, when error does hold a value to read.
      EXPECT_FALSE(error) << c.text.substr(0, 40) << ": " << *error;
    } else {
      ASSERT_TRUE(error) << c.text.substr(0, 40);
      EXPECT_EQ(*error, c.error);
    }
  }
}

}  // namespace
}  // namespace engine
