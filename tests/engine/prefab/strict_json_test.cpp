/*
 * Checks a quick JSON reader against nlohmann's parser, which serves as the reference. Hand-picked
 * valid and invalid texts, random one-byte edits and the JSON files under assets go through
 * ParseWellFormedJson, and SameDocument compares the results where both readers accept.
 * ParseJsonText is tested beside it on texts the quick reader turns down, such as one with a byte
 * order mark, and for the messages it reports.
 */
#include "engine/prefab/strict_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/prefab/json_document.h"

namespace engine {
namespace {

using nlohmann::json;

// Equal as documents and alike in every value's type: 1, 1u and 1.0 compare equal as JSON
// values, and so do 0.0 and -0.0, but a reader that mixes them up changes what fields read.
::testing::AssertionResult SameDocument(const json& a, const json& b, const std::string& at = "") {
  // Has to come first, since the branches below look only at a's type and then read b as if it
  // were the same kind.
  if (a.type() != b.type()) {
    return ::testing::AssertionFailure() << "at '" << at << "': " << a.type_name() << " "
                                         << a.dump() << " vs " << b.type_name() << " " << b.dump();
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes";
    // nlohmann::json keeps object members sorted by key by default, so equal key sets line up
    // whatever order the source text had. The size check above keeps ib from running past its end.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "at '" << at << "': keys";
      if (auto same = SameDocument(*ia, *ib, at + "/" + ia.key()); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes";
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (auto same = SameDocument(a[i], b[i], at + "/" + std::to_string(i)); !same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    const double x = a.get<double>();
    const double y = b.get<double>();
    // Comparing bits makes the sign of zero count and allows no rounding, so a value off by one
    // unit in the last place fails too.
    if (std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(y)) {
      return ::testing::AssertionFailure() << "at '" << at << "': " << x << " vs " << y;
    }
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << "at '" << at << "': " << a << " vs " << b;
  return ::testing::AssertionSuccess();
}

TEST(WellFormedJson, ReadsWhatTheLibraryReadsWithTheSameTypesAndBits) {
  // The long integers sit on the type limits: 18446744073709551615 is the largest unsigned 64-bit
  // value and -9223372036854775808 the smallest signed one, and a step beyond either must turn
  // into a double. 1e-400 underflows to zero and still has to be accepted.
  const char* cases[] = {
      R"({"name": "Box", "children": [{"a": [1, 2.5, -3, true, false, null]}], "z": {}})",
      " \t\r\n[ ] \n",
      R"([[], {}, [[[]]], {"": ""}])",
      R"({"k": 1, "k": "later", "a": {"k": 2, "k": [3]}})",  // the later of two equal keys
      R"("\" \\ \/ \b \f \n \r \t \u0041 \u00e9 \u20ac \ud83d\ude00 \u0000 \uFFFF")",
      "\"raw \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xEF\xBF\xBD \x7F\"",
      "[0, -0, -0.0, 0.0, 1e2, 1E+2, 1.5e-3, 0.1, 123456789.123456789e-5, 2.2250738585072014e-308]",
      "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
      "[1e-400, 4.9e-324, 1.7976931348623157e308, 100000000000000000000000]",
      "12",
      "-7.25",
      "\"top\"",
      "null",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::optional<json> quick = ParseWellFormedJson(text, 160);
    // ASSERT, not EXPECT, because the next line dereferences quick.
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(SameDocument(*quick, json::parse(text)));
  }
}

TEST(WellFormedJson, RefusesWhatTheLibraryRefuses) {
  // The byte strings near the end are broken UTF-8: overlong forms (C0 80, E0 80 80), an encoded
  // surrogate (ED A0 80), a code point past U+10FFFF (F4 90 80 80) and sequences cut short by the
  // quote or the end of the text. 1e400 is valid grammar but too large for a double.
  const char* cases[] = {
      "",
      "   ",
      "{",
      "}",
      "[1,]",
      "[1 2]",
      R"({"a": 1,})",
      R"({"a" 1})",
      "{1: 2}",
      "{'a': 1}",
      "[1] 2",
      "01",
      "-01",
      "1.",
      ".5",
      "1e",
      "1e+",
      "-",
      "+1",
      "0x10",
      "NaN",
      "Infinity",
      "tru",
      "truex",
      "nul",
      "nulls",
      "[true false]",
      "\"open",
      R"("\x")",
      R"("\u12")",
      R"("\u12G4")",
      R"("\ud800")",
      R"("\udc00")",
      R"("\ud800\u0041")",
      R"("\ud800x")",
      "\"tab\tinside\"",
      "\"nl\ninside\"",
      "\"\xC0\x80\"",
      "\"\xC1\xBF\"",
      "\"\xE0\x80\x80\"",
      "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"",
      "\"\xF5\x80\x80\x80\"",
      "\"\x80\"",
      "\"\xE2\x82\"",
      "\"\xE2\x82",
      "\"\xFF\"",
      "1e400",
      "[-1e400]",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(json::accept(text));  // the table holds only texts the library refuses
    EXPECT_FALSE(ParseWellFormedJson(text, 160).has_value());
  }
  // A byte order mark the library skips is left to the library.
  EXPECT_FALSE(ParseWellFormedJson("\xEF\xBB\xBF{}", 160).has_value());
  std::string why;
  ASSERT_TRUE(ParseJsonText("\xEF\xBB\xBF{\"a\": 1}", &why).has_value());
}

TEST(WellFormedJson, NestingBeyondTheLimitIsLeftToTheCheckThatNamesTheByte) {
  // Alternates objects and arrays from the outside in and closes them in reverse, so nested(2) is
  // {"k":[]}.
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"k\":";
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    return text;
  };
  EXPECT_TRUE(ParseWellFormedJson(nested(8), 8).has_value());
  EXPECT_FALSE(ParseWellFormedJson(nested(9), 8).has_value());
  // Brackets inside strings do not nest.
  EXPECT_TRUE(ParseWellFormedJson(R"([["[[[[[[[[[[", "{{{{{{{{{{"]])", 2).has_value());

  std::string why;
  EXPECT_FALSE(ParseJsonText(nested(9), &why, 8).has_value());
  // Each object and array pair opens with the six bytes {"k":[, so eight levels fill bytes 0 to 23
  // and the ninth opening bracket is at 24, counted from zero.
  EXPECT_EQ(why, "nested deeper than 8 levels at byte 24");
  EXPECT_FALSE(ParseJsonText(R"({"a": [1, 2,]})", &why).has_value());
  // The bracket after the trailing comma is the 13th byte, counted from one here. rfind at
  // position 0 tests for a prefix and leaves the rest of the message unchecked.
  EXPECT_EQ(why.rfind("malformed JSON at byte 13: ", 0), 0u) << why;
  EXPECT_FALSE(ParseJsonText("[1e400]", &why).has_value());
  EXPECT_EQ(why.rfind("number out of range: ", 0), 0u) << why;
}

// Texts one byte away from JSON are where a hand-written reader goes wrong: each mutation is
// either refused by both or read alike.
TEST(WellFormedJson, MutatedTextsAreRefusedByBothOrReadAlike) {
  const std::string seeds[] = {
      R"({"name": "Car", "transform": {"position": [-1.5, 2e1, 0]}, "children": [{"a": null}]})",
      R"(["\u00e9\ud83d\ude00", "\n\t", true, false, 12345678901234567890, -0.25e-3])",
      "{\"k\": \"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", \"k\": [[], {}]}",
  };
  const char alphabet[] = "{}[]:,\"\\/ \t\n0123456789.eE+-abfnrtuxDC\x7F\x80\xBF\xC3\xED\xF0\xFF";
  // The standard fixes the output of mt19937, so this seed yields the same edits on each run and a
  // failing text can be reproduced.
  std::mt19937 random(15);
  int refused_alone = 0;
  for (const std::string& seed : seeds) {
    for (int round = 0; round < 1500; ++round) {
      std::string text = seed;
      // The extra position equals text.size(), which lets an insertion append. The other two edits
      // skip it, and the seed is then tested unchanged.
      const std::size_t at = random() % (text.size() + 1);
      const char c = alphabet[random() % (sizeof alphabet - 1)];
      switch (random() % 3) {
        case 0:
          text.insert(at, 1, c);
          break;
        case 1:
          if (at < text.size()) text.erase(at, 1);
          break;
        default:
          if (at < text.size()) text[at] = c;
          break;
      }
      SCOPED_TRACE(text);
      const std::optional<json> quick = ParseWellFormedJson(text, 160);
      const json library = json::parse(text, nullptr, /*allow_exceptions=*/false);
      if (library.is_discarded()) {
        EXPECT_FALSE(quick.has_value());
      } else if (quick) {
        EXPECT_TRUE(SameDocument(*quick, library));
      } else {
        // Counted rather than reported on the spot; the total over all 4500 rounds is checked
        // below.
        ++refused_alone;
      }
    }
  }
  EXPECT_EQ(refused_alone, 0);  // none of these needs the library's leniency
}

// The files the game ships are what the quick reader is for: each must read as the library
// reads it.
TEST(WellFormedJson, EveryShippedDataFileReadsAsTheLibraryReadsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(INKWAY_SOURCE_DIR) / "assets")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    SCOPED_TRACE(entry.path().string());
    const std::optional<json> quick = ParseWellFormedJson(text.str(), 160);
    ASSERT_TRUE(quick.has_value());
    EXPECT_TRUE(SameDocument(*quick, json::parse(text.str())));
    ++files;
  }
  // With no .json file found, the loop would check nothing and the test would pass.
  EXPECT_GT(files, 60);
}

}  // namespace
}  // namespace engine
