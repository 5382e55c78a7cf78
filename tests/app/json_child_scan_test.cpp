/*
 * Checks that FindNamedChild picks out a direct child of the root object by name and returns its
 * text whole, and that it returns nothing when there is no such child or the text is malformed.
 */
#include "app/json_child_scan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace inkway {
namespace {

TEST(JsonChildScan, FindsTheNamedChildOfTheRootWhole) {
  // The strings hold unpaired braces, brackets and escaped quotes, so counting brackets without
  // skipping strings would end a value in the wrong place.
  const std::string scene = R"({
    "name": "Game", "tags": ["a}", "b]"], "note": "a \"quoted\" {brace",
    "components": [{"name": "Loading Canvas", "type": "NotAChild"}],
    "children": [
      {"name": "Main", "children": [{"name": "Loading Canvas", "deep": true}]},
      {"components": [{"x": [1, 2, {"y": null}]}], "name": "Loading Canvas", "n": -1.5e3},
      {"name": "After"}
    ]
  })";
  const std::optional<std::string_view> found = FindNamedChild(scene, "Loading Canvas");
  ASSERT_TRUE(found);
  // The parser throws on missing or trailing characters, so the view must span exactly one object.
  const nlohmann::json child = nlohmann::json::parse(*found);
  EXPECT_EQ(child["name"], "Loading Canvas");
  EXPECT_EQ(child["n"], -1.5e3);  // the root's direct child, not the nested or component one
  EXPECT_FALSE(child.contains("deep"));
}

TEST(JsonChildScan, AnythingElseFindsNothing) {
  const char* cases[] = {
      R"({"children": [{"name": "Other"}]})",                 // no such child
      R"({"name": "Loading Canvas"})",                        // the root itself
      R"({"children": [{"name": "Loading Canvas", "x": [1)",  // broken off
      R"({"children": [{"name": "Loading Canvas\")",          // unterminated string
      R"([{"name": "Loading Canvas"}])",                      // not an object
      "",
  };
  for (const char* text : cases) EXPECT_FALSE(FindNamedChild(text, "Loading Canvas")) << text;
}

}  // namespace
}  // namespace inkway
