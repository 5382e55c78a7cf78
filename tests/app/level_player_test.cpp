#include "app/level_player.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"
#include "game/shop/shop_controller.h"

namespace inkway {
namespace {

// The plays of a level check each build a fresh game from the same assets: the catalogue and
// the reward table are parsed once for all of them.
TEST(LevelPlayer, PlaysOfOneProcessShareTheParsedCatalogueAndRewardTable) {
  LevelPlayerOptions options;
  options.assets_root = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets";
  LevelPlayer player(options);
  ASSERT_TRUE(player.Boot(1, false));
  const auto catalogue = player.game().screens.shopController->shopDatabase;
  const auto rewards = player.game().screens.endgameController->levelRewardData;
  ASSERT_NE(catalogue, nullptr);
  ASSERT_NE(rewards, nullptr);
  ASSERT_TRUE(player.Boot(2, false));
  EXPECT_EQ(player.game().screens.shopController->shopDatabase, catalogue);
  EXPECT_EQ(player.game().screens.endgameController->levelRewardData, rewards);
}

}  // namespace
}  // namespace inkway
