/*
 * Checks how a level turns goals reached, cars lost, figures hit and stuck cars into a win, a loss
 * or a shaking restart button. SetUp swaps in a level with two goals, loads it and puts the game
 * straight into PLAY. Each test then makes the reports or sets the flags by hand and steps time,
 * without drawing a line. Losses are looked up in the log, because the game restarts the level
 * after one and the state may have moved on.
 */
#include "game/flow/level_controller.h"

#include <gtest/gtest.h>

#include "game/world/car_controller.h"
#include "game/world/spawn_point.h"
#include "tests/game/flow/game_flow_fixture.h"

namespace inkway::testing {
namespace {

// The level on screen is built from a file whose spawn table has two goals; the cars' reports
// are made through the level controller's own operations.
class LevelControllerTest : public GameFlowTest {
 protected:
  void SetUp() override {
    GameFlowTest::SetUp();
    // Written after the base SetUp, which creates the folder and writes a plain level 1, and
    // before StartGame, which loads the file.
    WriteAsset("levels/level_1.json", R"({"name": "Level 1",
      "components": [{"type": "LevelController", "customText": "Mind the gap",
        "spawnControllers": [{"goal": "Goal A"}, {"goal": "Goal B"}]}],
      "children": [{"name": "Goal A"}, {"name": "Goal B"}]})");
    StartGame();
    RunFrames(1);  // the level controller's Start
    // Belongs to the level now on screen. A restart builds the level anew, so tests don't use this
    // pointer once a loss has run its course.
    level_ = game_->currentLevelController();
    ASSERT_NE(level_, nullptr);
    // StartGame stops at WAITDRAW; this stands in for the line that would start play.
    game_->set_state(GameState::PLAY);
  }

  CarController* AddCar(const std::string& name) {
    auto* car = engine_.CreateObject(name, &level_->gameObject())->AddComponent<CarController>();
    // DestroyCar reports its loss to the level through this reference, so it is set by hand. The
    // car is not entered in spawnControllers.
    car->levelControl = level_;
    return car;
  }

  LevelController* level_ = nullptr;
};

// The two entries name goals but no spawn and still count as two targets. The first hit leaves 1
// with play going on, the second leaves 0 and wins. The log counts of one show that neither the
// extra hit nor setting zero again runs the win twice.
TEST_F(LevelControllerTest, EverySpawnPointIsAGoalToReach) {
  EXPECT_EQ(LevelController::instance, level_);
  EXPECT_EQ(level_->targetCount(), 2);
  EXPECT_EQ(game_->screens.secondaryCustomText->text(), "Mind the gap");
  level_->onHitTarget();
  EXPECT_EQ(level_->targetCount(), 1);
  EXPECT_EQ(game_->state(), GameState::PLAY);
  level_->onHitTarget();
  EXPECT_EQ(game_->state(), GameState::WIN);
  EXPECT_EQ(level_->targetCount(), 0);
  level_->onHitTarget();  // further hits change nothing
  level_->set_targetCount(0);
  EXPECT_EQ(log_.Count("Change game state: WIN"), 1);
  EXPECT_EQ(log_.Count("GameAnalytics LogLevelPassed 1"), 1);
  EXPECT_TRUE(endgame_->winPanelRunning());  // one win panel for the one win
}

TEST_F(LevelControllerTest, LostCarBlocksTheWinAndLosesTwoSecondsLater) {
  level_->OnCarDestroyed();
  level_->onHitTarget();
  level_->onHitTarget();
  EXPECT_EQ(game_->state(), GameState::PLAY);
  // 1.9 s and then 2.1 s in total lie on either side of the two-second delay, with about six
  // frames to spare each way.
  RunSeconds(1.9);
  EXPECT_EQ(game_->state(), GameState::PLAY);
  RunSeconds(0.2);
  EXPECT_TRUE(log_.Contains("Change game state: LOSE"));
  EXPECT_FALSE(log_.Contains("Change game state: WIN"));
  EXPECT_EQ(game_->currentFailedAttemp(), 1);
}

TEST_F(LevelControllerTest, TwoCarsDestroyedInOneStepStartOneLoseSequence) {
  CarController* first = AddCar("Car 1");
  CarController* second = AddCar("Car 2");
  RunFrames(1);
  first->DestroyCar();
  second->DestroyCar();
  // The failure is logged at once, while the LOSE state follows after the delay. No frame runs
  // between the two DestroyCar calls, so this covers losses in the same step.
  EXPECT_EQ(log_.Count("GameAnalytics LogLevelFailed 1"), 1);
  RunSeconds(2.1);
  EXPECT_EQ(log_.Count("Change game state: LOSE"), 1);
  // The restart logs the failure once more.
  EXPECT_EQ(log_.Count("GameAnalytics LogLevelFailed 1"), 2);
  EXPECT_EQ(game_->currentFailedAttemp(), 1);
}

TEST_F(LevelControllerTest, StickFigureHitStopsTheSpawnedCarsAndLoses) {
  CarController* spawned = AddCar("Spawned car");
  CarController* placed = AddCar("Placed car");
  auto* spawn = engine_.CreateObject("Spawn", &level_->gameObject())->AddComponent<SpawnPoint>();
  spawn->currentCars = spawned;
  // Replaces the table from the file with one entry that has no goal. The level reaches cars
  // through this table, so the placed car is outside it.
  level_->spawnControllers = {{nullptr, spawn}};
  RunFrames(1);
  level_->OnCarHitHuman();
  EXPECT_TRUE(spawned->isStop);
  EXPECT_FALSE(placed->isStop);  // cars placed directly in the level are not stopped here
  RunSeconds(2.1);
  EXPECT_TRUE(log_.Contains("Change game state: LOSE"));
}

TEST_F(LevelControllerTest, LossAfterTheWinLeavesTheWin) {
  level_->onHitTarget();
  level_->onHitTarget();
  ASSERT_EQ(game_->state(), GameState::WIN);
  level_->OnCarDestroyed();
  // Longer than the two-second delay, so a loss sequence started by mistake would have shown
  // itself.
  RunSeconds(2.1);
  EXPECT_FALSE(log_.Contains("Change game state: LOSE"));
}

TEST_F(LevelControllerTest, StuckCarShakesTheRestartButtonAfterFiveSeconds) {
  // Time without a stuck car must not count. The five seconds start with the flag below: 4.9 s is
  // too early, 5.1 s is enough.
  RunSeconds(1.0);
  EXPECT_FALSE(Shaking());
  level_->isHasCarStuck = true;
  RunSeconds(4.9);
  EXPECT_FALSE(Shaking());
  RunSeconds(0.2);
  EXPECT_TRUE(Shaking());
  level_->isHasCarStuck = false;
  RunFrames(2);
  EXPECT_FALSE(Shaking());
}

}  // namespace
}  // namespace inkway::testing
