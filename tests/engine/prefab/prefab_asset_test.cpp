/*
 * Checks how a slash-separated path is turned into the index of a node in a parsed prefab,
 * including the paths that must find nothing.
 */
#include "engine/prefab/prefab_asset.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"

namespace engine {
namespace {

TEST(PrefabAsset, FindNodeReadsPathsFromTheRootOrBelowIt) {
  TypeRegistry types;
  // Node order is depth-first: L 0, Cars 1, Car 1 2, L 3 (a child named like the root), X 4,
  // Flag 5.
  const PrefabLoadResult parsed = PrefabLoader(types).Parse(
      R"({"name": "L", "children": [
           {"name": "Cars", "children": [{"name": "Car 1"}]},
           {"name": "L", "children": [{"name": "X"}]},
           {"name": "Flag"}]})",
      "paths.json");
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  const PrefabAsset& asset = *parsed.asset;
  struct Case {
    const char* path;
    std::optional<std::size_t> node;
  };
  // Plain "L" is the root and not its child of that name, yet "L/X" gives 4: the root has no child
  // X, so the path is read from the child L. "X" alone fails because names are not searched for
  // further down, and empty steps never match.
  const Case cases[] = {
      {"L", 0},
      {"Cars", 1},
      {"Cars/Car 1", 2},
      {"L/Cars/Car 1", 2},
      {"Flag", 5},
      {"L/Flag", 5},
      {"L/X", 4},
      {"L/L/X", 4},
      {"X", std::nullopt},
      {"", std::nullopt},
      {"Cars/", std::nullopt},
      {"/Cars", std::nullopt},
      {"Cars//Car 1", std::nullopt},
      {"Cars/Car 2", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(asset.FindNode(c.path), c.node);
  }
}

}  // namespace
}  // namespace engine
