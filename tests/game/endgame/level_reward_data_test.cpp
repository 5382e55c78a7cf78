/*
 * Checks the level reward table in two stages: lookups on tables built in memory, then loading
 * from JSON. The lookup tests fill levelRewards directly, so they need no file or shop catalogue.
 * The loader tests first load the shipped catalogue, because reward ids are checked against it,
 * and then parse either the shipped table or small generated ones.
 */
#include "game/endgame/level_reward_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "game/shop/shop_database_loader.h"

namespace inkway {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";

// Builds one entry as raw JSON text. The type goes in unchecked, so a caller can pass an unknown
// one such as "Hat" and leave the refusal to the loader.
std::string Row(int level, const char* type = "Car", int id = 1) {
  return R"({"level": )" + std::to_string(level) + R"(, "itemReward": {"id": )" +
         std::to_string(id) + R"(, "type": ")" + type + R"("}})";
}

LevelRewardData Table(std::initializer_list<int> keys) {
  LevelRewardData data;
  for (int key : keys) data.levelRewards.push_back({key, Item{}});
  return data;
}

TEST(LevelRewardData, StepsWalkTheKeysInTableOrder) {
  const LevelRewardData data = Table({2, 5, 9});
  struct Case {
    int level;
    LevelRewardStepValue step;
  };
  // Each step holds the distance to the next key, the key before and the next key. Level 3 lies
  // between 2 and 5, giving {5 - 3, 2, 5}. On a key the distance is 0 and that key counts as the
  // next one; past the last key the step is {-1, last key, 0}.
  const Case cases[] = {{1, {1, 0, 2}}, {2, {0, 0, 2}}, {3, {2, 2, 5}},   {5, {0, 2, 5}},
                        {6, {3, 5, 9}}, {9, {0, 5, 9}}, {10, {-1, 9, 0}}, {99, {-1, 9, 0}}};
  for (const Case& c : cases) {
    const auto step = data.LevelRewardStep(c.level);
    ASSERT_TRUE(step.has_value()) << c.level;
    EXPECT_EQ(*step, c.step) << c.level;
  }
  EXPECT_FALSE(data.LevelRewardStep(0).has_value());
  EXPECT_FALSE(LevelRewardData{}.LevelRewardStep(4).has_value());
  // A one-key table never has a step ahead.
  EXPECT_EQ(*Table({2}).LevelRewardStep(1), (LevelRewardStepValue{-1, 2, 0}));
}

TEST(LevelRewardData, ClaimableLevelsAreTheKeysAndTheNextTypeIsTheNextKeysItem) {
  // Entry 0 keeps the type of a default Item, which is why level 1 expects Car below.
  LevelRewardData data = Table({2, 5, 9});
  data.levelRewards[1].itemReward.type = RewardType::Trail;
  data.levelRewards[2].itemReward.type = RewardType::Background;
  EXPECT_TRUE(data.isClaimableReward(5));
  EXPECT_FALSE(data.isClaimableReward(4));
  EXPECT_FALSE(data.isClaimableReward(0));
  EXPECT_EQ(data.GetNextRewardType(1), RewardType::Car);
  EXPECT_EQ(data.GetNextRewardType(5), RewardType::Trail);  // a reward level: its own item
  EXPECT_EQ(data.GetNextRewardType(7), RewardType::Background);
  EXPECT_EQ(data.GetNextRewardType(12), RewardType::None);
}

TEST(LevelRewardDataLoader, ShippedTableLoadsAgainstTheShippedCatalogue) {
  const auto catalogue = ShopDatabaseLoader::LoadFromAssets(kAssets);
  ASSERT_TRUE(catalogue.ok()) << catalogue.message();
  const auto loaded = LevelRewardDataLoader::LoadFromAssets(kAssets, catalogue.database.get());
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  EXPECT_EQ(loaded.data->levelRewards.front().level, 2);  // levels 1 and 2 count towards it
}

TEST(LevelRewardDataLoader, RefusesBadTablesNamingTheEntry) {
  const auto catalogue = ShopDatabaseLoader::LoadFromAssets(kAssets);
  ASSERT_TRUE(catalogue.ok());
  struct Case {
    std::string rows;
    std::string expected;
  };
  // The index in each path is zero-based, so /levelRewards/1 is the second row. The first row is
  // valid in every case, which pins the message to the entry that breaks the rule.
  const Case cases[] = {
      {Row(2) + "," + Row(2), "/levelRewards/1/level: level 2 is listed twice"},
      {Row(5) + "," + Row(2), "/levelRewards/1/level: level 2 comes after level 5"},
      {Row(2), "/levelRewards: the reward table needs at least two reward levels"},
      {Row(2) + "," + Row(5, "Hat"), "/levelRewards/1/itemReward/type"},
      {Row(2) + R"(, {"level": 5, "itemReward": {"type": "Car"}})",
       "/levelRewards/1/itemReward: an item reward needs its id"},
      {Row(2) + "," + Row(5, "Trail", 40),
       "/levelRewards/1/itemReward/id: no Trail with id 40 in the shop catalogue"},
      {Row(2) + "," + Row(0), "/levelRewards/1/level: level 0 is not a level number"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps a log line from an earlier refusal from satisfying the
    // check below.
    engine::LogCapture log;
    const auto loaded = LevelRewardDataLoader::Parse(R"({"levelRewards": [)" + c.rows + "]}",
                                                     "rewards.json", catalogue.database.get());
    EXPECT_FALSE(loaded.ok()) << c.rows;
    EXPECT_NE(loaded.message().find(c.expected), std::string::npos) << c.rows << "\n"
                                                                    << loaded.message();
    EXPECT_TRUE(log.Contains("Level reward table not loaded: rewards.json")) << c.rows;
  }
}

}  // namespace
}  // namespace inkway
