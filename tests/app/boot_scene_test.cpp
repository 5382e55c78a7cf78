/*
 * Loads the boot scene in a test engine and steps it frame by frame to check the handover to the
 * game scene. Services and scenes are registered first, as loading by name depends on them.
 */
#include "app/boot_scene.h"

#include <gtest/gtest.h>

#include "app/game_services.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace inkway {
namespace {

class BootSceneTest : public engine::testing::EngineTest {};

TEST_F(BootSceneTest, BootHandsOverToGameAfterItsFirstFrame) {
  engine::LogCapture log;
  AddGameServices(engine_);
  RegisterStartupScenes(engine_);
  ASSERT_TRUE(engine_.LoadSceneNow(kBootSceneName));
  EXPECT_NE(engine_.Find("Boot"), nullptr);

  RunFrames(1);
  EXPECT_EQ(engine_.activeSceneName(), "Game");
  EXPECT_EQ(engine_.Find("Boot"), nullptr);
  EXPECT_NE(engine_.Find("Game"), nullptr);
  EXPECT_EQ(log.Count("Game scene loaded"), 1);

  // Further frames must not load the game scene a second time.
  RunFrames(3);
  EXPECT_EQ(log.Count("Game scene loaded"), 1);
}

}  // namespace
}  // namespace inkway
