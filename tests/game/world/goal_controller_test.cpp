/*
 * Fires the two confetti effects of a spawned goal flag and follows one run by its isFired flag,
 * which is set at the start and cleared once the total fire time has passed.
 */
#include "game/world/goal_controller.h"

#include "engine/render/particle_system.h"
#include "tests/game/world/world_scenario.h"

namespace inkway::testing {
namespace {

class GoalControllerTest : public WorldScenario {
 protected:
  void SetUp() override {
    WorldScenario::SetUp();
    // One second shared by two effects puts the second start at 0.5 s. The checks fall at 0.25,
    // 0.6 and 1.1 s: before that start, after it, and after the run.
    game_->confettiTotalFireTime = 1.f;
    goal_ = Spawn("prefabs/world/goal_flag.json", {0.f, 0.f})->GetComponent<GoalController>();
    ASSERT_NE(goal_, nullptr);
    ASSERT_EQ(goal_->confetties.size(), 2u);
  }
  GoalController* goal_ = nullptr;
};

TEST_F(GoalControllerTest, ConfettiEffectsStartOneAfterAnotherAndARunIsNotRestarted) {
  engine::ParticleSystem& first = *goal_->confetties[0];
  engine::ParticleSystem& second = *goal_->confetties[1];
  goal_->FireConfetti();
  EXPECT_TRUE(goal_->isFired);
  EXPECT_TRUE(first.isPlaying());
  EXPECT_FALSE(second.isPlaying());

  RunSeconds(0.25);
  const int burst = first.particleCount();
  goal_->FireConfetti();  // a run is in progress: no second burst
  EXPECT_EQ(first.particleCount(), burst);

  RunSeconds(0.35);  // half of the total fire time, in real time
  EXPECT_TRUE(second.isPlaying());
  EXPECT_TRUE(goal_->isFired);
  RunSeconds(0.5);
  EXPECT_FALSE(goal_->isFired);
}

TEST_F(GoalControllerTest, ConfettiRunsInRealTimeWhileTheGameIsFrozen) {
  // With scaled time stopped, a run counted in game time would never end.
  engine_.time().set_time_scale(0.f);
  goal_->FireConfetti();
  RunSeconds(1.2);
  EXPECT_FALSE(goal_->isFired);
  EXPECT_TRUE(goal_->confetties[1]->isPlaying());
}

}  // namespace
}  // namespace inkway::testing
