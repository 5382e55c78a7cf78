/*
 * Checks that a cache of parsed prefabs hands back the same asset while a file's text is unchanged
 * and parses again once it differs. Assets are compared by pointer, so an equal but newly parsed
 * one would not pass.
 */
#include "engine/prefab/prefab_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/core/log.h"
#include "engine/reflection/type_registry.h"
#include "tests/engine/reflection/reflection_test_types.h"

namespace engine::asset_test {
namespace {

class PrefabCacheTest : public ::testing::Test {
 protected:
  PrefabCacheTest() { RegisterTestTypes(*types); }

  // Declared before the cache, which is built from it. The constructor body registers the test
  // types afterwards, through the same shared registry.
  std::shared_ptr<TypeRegistry> types = std::make_shared<TypeRegistry>();
  PrefabCache cache{types};
};

TEST_F(PrefabCacheTest, UnchangedTextGivesTheSameAssetAndChangedTextIsParsedAgain) {
  const PrefabLoadResult first = cache.Parse(R"({"name": "Box"})", "box.json");
  ASSERT_TRUE(first.ok()) << first.message();
  EXPECT_EQ(cache.Parse(R"({"name": "Box"})", "box.json").asset, first.asset);

  const PrefabLoadResult edited = cache.Parse(R"({"name": "Crate"})", "box.json");
  ASSERT_TRUE(edited.ok());
  EXPECT_NE(edited.asset, first.asset);
  EXPECT_EQ(edited.asset->root().name, "Crate");
  // Another file with the same text is an asset of its own (messages name their file).
  EXPECT_EQ(cache.Parse(R"({"name": "Crate"})", "other.json").asset->source(), "other.json");
}

TEST_F(PrefabCacheTest, ABrokenFileIsRefusedEveryTimeAndLeavesTheLastGoodOne) {
  const PrefabLoadResult good = cache.Parse(R"({"name": "Box"})", "box.json");
  ASSERT_TRUE(good.ok());
  Log::SetStderrEnabled(false);
  // The second round shows that a failure is not remembered as a result: the same broken text must
  // give its errors again.
  for (int i = 0; i < 2; ++i) {
    const PrefabLoadResult broken = cache.Parse(R"({"name": )", "box.json");
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.errors.empty());
  }
  EXPECT_FALSE(cache.LoadFile(::testing::TempDir() + "/no_such_prefab.json").ok());
  Log::SetStderrEnabled(true);
  EXPECT_EQ(cache.Parse(R"({"name": "Box"})", "box.json").asset, good.asset);
}

TEST_F(PrefabCacheTest, AFileIsReadAgainOnEveryLoadSoAnEditIsSeen) {
  const std::string file = ::testing::TempDir() + "/prefab_cache_test.json";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // LoadFile reads it.
  std::ofstream(file) << R"({"name": "Box"})";
  const PrefabLoadResult first = cache.LoadFile(file);
  ASSERT_TRUE(first.ok()) << first.message();
  EXPECT_EQ(cache.LoadFile(file).asset, first.asset);
  std::ofstream(file) << R"({"name": "Crate"})";
  EXPECT_EQ(cache.LoadFile(file).asset->root().name, "Crate");
  std::remove(file.c_str());
}

}  // namespace
}  // namespace engine::asset_test
