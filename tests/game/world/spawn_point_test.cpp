/*
 * Spawns a car through SpawnPoint::SpawnCurrentCar and checks what ends up in the world: the
 * template chosen, its parent, goal, level and trail. SetUp hangs a goal and a spawn point under
 * the level; a test then writes the player's choice to store_ or alters the shop catalogue, and
 * only afterwards calls the spawn. Results are read from currentCars and the log, so a spawn that
 * places nothing shows up as a null currentCars.
 */
#include "game/world/spawn_point.h"

#include "game/world/car_controller.h"
#include "tests/game/world/world_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

struct SpawnCase {
  const char* name;
  SpawnCarType type;
  CarDirection direction;
  // Written to the store as current_car. The value 99 matches no car, and that case expects "Car
  // 0".
  int currentCar;
  const char* expectedCar;
  // False for both green cars, although the test stores the same current_smoke of 1 for every
  // case.
  bool withTrail;
};

// The TEST_F tests below share this fixture and have no parameter, so SetUp must not call
// GetParam.
class SpawnPointTest : public WorldScenario, public ::testing::WithParamInterface<SpawnCase> {
 protected:
  void SetUp() override {
    WorldScenario::SetUp();
    goal_ = engine_.CreateObject("Goal", &Level()->gameObject());
    spawn_ = engine_.CreateObject("Spawn", &Level()->gameObject())->AddComponent<SpawnPoint>();
    spawn_->greenCarPrefab = {"prefabs/world/green_car.json"};
    spawn_->greenCarRevertedPrefab = {"prefabs/world/green_car_reverted.json"};
    spawn_->spawnRoot = engine_.CreateObject("Root", &spawn_->gameObject());
    spawn_->spawnFrame = engine_.CreateObject("Frame", &spawn_->gameObject());
  }
  engine::GameObject* goal_ = nullptr;
  SpawnPoint* spawn_ = nullptr;
};

TEST_P(SpawnPointTest, PlacesTheChosenTemplateWithItsGoalAndLevel) {
  const SpawnCase& c = GetParam();
  store_->SetInt("current_car", c.currentCar);
  store_->SetInt("current_smoke", 1);
  spawn_->carType = c.type;
  spawn_->carDirection = c.direction;
  spawn_->SpawnCurrentCar(goal_);

  CarController* car = spawn_->currentCars.get();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(log_.Contains("Spawn Current car"));
  EXPECT_EQ(car->gameObject().name(), c.expectedCar);
  EXPECT_EQ(car->gameObject().parent(), spawn_->spawnRoot.get());
  EXPECT_EQ(car->targetGoal.get(), goal_);
  EXPECT_EQ(car->levelControl.get(), Level());
  // SetUp leaves the frame as created, so it is the spawn that has to hide it.
  EXPECT_FALSE(spawn_->spawnFrame->activeSelf());
  if (c.withTrail) {
    ASSERT_NE(car->currentSmokeGO.get(), nullptr);
    // The 1 in the name is the current_smoke value stored above.
    EXPECT_TRUE(log_.Contains("SpawnSmoke: smoke_1"));
    EXPECT_EQ(car->currentSmokeGO->parent(), car->smokeExhausted.get());
    EXPECT_FALSE(car->currentSmokeGO->activeSelf());  // shown once the car runs
  } else {
    EXPECT_EQ(car->currentSmokeGO.get(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Spawn, SpawnPointTest,
    ::testing::Values(
        SpawnCase{"ChosenCar", SpawnCarType::REDCAR, CarDirection::NORMAL, 2, "Car 2", true},
        SpawnCase{"ChosenCarReverted", SpawnCarType::REDCAR, CarDirection::REVERTED, 3,
                  "Car 3 Reverted", true},
        SpawnCase{"UnknownCarFallsBackToCar0", SpawnCarType::REDCAR, CarDirection::NORMAL, 99,
                  "Car 0", true},
        SpawnCase{"GreenCar", SpawnCarType::GREENCAR, CarDirection::NORMAL, 2, "Green Car", false},
        SpawnCase{"GreenCarReverted", SpawnCarType::GREENCAR, CarDirection::REVERTED, 2,
                  "Green Car Reverted", false}),
    engine::testing::NameMember{});

TEST_F(SpawnPointTest, TrailEntryWithoutTemplateGivesACarWithoutTrail) {
  // The trail template is removed from a copy, which then replaces the controller's catalogue, so
  // the catalogue object loaded by the scenario is not edited.
  auto catalogue = std::make_shared<ShopDatabase>(*game_->screens.shopController->shopDatabase);
  catalogue->smokeDatas[0].smokePrefab = {};
  game_->screens.shopController->shopDatabase = catalogue;
  store_->SetInt("current_smoke", 0);
  spawn_->SpawnCurrentCar(goal_);
  ASSERT_NE(spawn_->currentCars.get(), nullptr);
  EXPECT_EQ(spawn_->currentCars->currentSmokeGO.get(), nullptr);
  EXPECT_FALSE(log_.Contains("SpawnSmoke"));
}

TEST_F(SpawnPointTest, WithoutACatalogueNothingIsPlaced) {
  game_->screens.shopController->shopDatabase = nullptr;
  spawn_->SpawnCurrentCar(goal_);
  EXPECT_EQ(spawn_->currentCars.get(), nullptr);
  EXPECT_TRUE(log_.Contains("no shop catalogue"));
}

}  // namespace
}  // namespace inkway::testing
