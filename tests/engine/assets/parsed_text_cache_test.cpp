#include "engine/assets/parsed_text_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

// A parser that counts its calls and gives the text's length, or null for "bad".
struct Counted {
  int calls = 0;
  std::function<std::shared_ptr<const std::size_t>()> For(const std::string& text) {
    return [this, text]() -> std::shared_ptr<const std::size_t> {
      ++calls;
      if (text == "bad") return nullptr;
      return std::make_shared<const std::size_t>(text.size());
    };
  }
};

TEST(ParsedTextCache, UnchangedTextIsParsedOnceAndChangedOrFailedTextAgain) {
  ParsedTextCache cache;
  Counted parse;
  const auto first = cache.Get<std::size_t>("a.json", "abc", parse.For("abc"));
  EXPECT_EQ(cache.Get<std::size_t>("a.json", "abc", parse.For("abc")), first);
  EXPECT_EQ(parse.calls, 1);

  EXPECT_EQ(cache.Get<std::size_t>("a.json", "bad", parse.For("bad")), nullptr);
  EXPECT_EQ(cache.Get<std::size_t>("a.json", "bad", parse.For("bad")), nullptr);
  EXPECT_EQ(parse.calls, 3) << "a failed parse is not kept";
  EXPECT_EQ(cache.Get<std::size_t>("a.json", "abc", parse.For("abc")), first)
      << "the last good value is";

  EXPECT_EQ(*cache.Get<std::size_t>("a.json", "abcd", parse.For("abcd")), 4u);
  EXPECT_NE(cache.Get<std::size_t>("b.json", "abc", parse.For("abc")), first)
      << "another source is a value of its own";
  EXPECT_EQ(parse.calls, 5);
}

TEST(ParsedTextCache, AValueCheckedAgainstAnotherIsKeptPerThatOneWhileTheCacheHoldsIt) {
  ParsedTextCache cache;
  Counted parse;
  const auto catalogue = cache.Get<std::size_t>("shop.json", "one", parse.For("one"));
  const auto table = cache.Get<std::size_t>("rewards.json", "xy", parse.For("xy"), catalogue.get());
  EXPECT_EQ(cache.Get<std::size_t>("rewards.json", "xy", parse.For("xy"), catalogue.get()), table);
  EXPECT_EQ(parse.calls, 2);

  // A catalogue the cache does not hold (a test's own copy) cannot be followed: parsed each time.
  const auto own = std::make_shared<const std::size_t>(3u);
  cache.Get<std::size_t>("rewards.json", "xy", parse.For("xy"), own.get());
  cache.Get<std::size_t>("rewards.json", "xy", parse.For("xy"), own.get());
  EXPECT_EQ(parse.calls, 4);

  // An edited catalogue is a new value: the table is checked against it again.
  const auto edited = cache.Get<std::size_t>("shop.json", "two!", parse.For("two!"));
  EXPECT_NE(cache.Get<std::size_t>("rewards.json", "xy", parse.For("xy"), edited.get()), table);
  EXPECT_EQ(parse.calls, 6);
}

}  // namespace
}  // namespace engine
