#include "game/flow/loading_controller.h"

#include <gtest/gtest.h>

#include "tests/game/flow/game_flow_fixture.h"

namespace inkway::testing {
namespace {

using LoadingControllerTest = GameFlowTest;

TEST_F(LoadingControllerTest, StartUpInitialisesRestoresPurchasesAndBuildsTheStoredLevel) {
  store_->SetInt("level", 2);
  engine::GameObject* canvas = engine_.CreateObject("LoadingCanvas");
  auto* loading = engine_.CreateObject("Loading")->AddComponent<LoadingController>();
  loading->loadingCanvas = canvas;
  RunFrames(1);
  // Progress and shop defaults exist before the first level is built.
  EXPECT_EQ(store_->GetInt("playedLevel", -1), 1);
  EXPECT_EQ(store_->GetString("purchased_car"), "0");
  EXPECT_TRUE(store_->HasKey("current_bg"));
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_TRUE(game_->shouldShowResumeAds);
  ASSERT_TRUE(RunUntilState(GameState::WAITDRAW));
  EXPECT_EQ(game_->levelText->text(), "Level 2");
}

}  // namespace
}  // namespace inkway::testing
