#include "game/world/car_controller.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/skeleton_animation.h"
#include "game/world/goal_controller.h"
#include "game/world/spawn_point.h"
#include "game/world/stickman.h"
#include "tests/game/world/world_scenario.h"

namespace inkway::testing {
namespace {

constexpr float kGroundTop = -2.f;
// A car's origin sits this far above the ground when its wheels rest on it.
constexpr float kRideHeight = 0.42f;

// Flat ground, the player's car placed by a spawn point on the left, its goal on the right.
class CarScenario : public WorldScenario {
 protected:
  void SetUp() override {
    WorldScenario::SetUp();
    Ground(kGroundTop);
    goal_ = Spawn("prefabs/world/goal_flag.json", {2.f, kGroundTop});
    spawn_ = engine_.CreateObject("Spawn", &Level()->gameObject())->AddComponent<SpawnPoint>();
    spawn_->transform().SetLocalPosition({-2.f, kGroundTop + kRideHeight, 0.f});
    Level()->spawnControllers.push_back({goal_, spawn_});
  }

  // Builds the level (cars are placed at its start), waits, then draws a short line on the
  // far right, out of the cars' way, which starts play.
  void Play(float waitSeconds = 0.5f) {
    game_->set_state(GameState::WAITDRAW);
    RunSeconds(waitSeconds);
    DrawLine({2.4f, 3.f}, {2.75f, 3.f}, 6);
    ASSERT_EQ(State(), GameState::PLAY);
  }
  // Runs until `done` or `seconds` of game time have passed.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }
  CarController* Car() const { return spawn_->currentCars.get(); }
  bool Exploded(const CarController& car) const {
    return car.explosive->gameObject().activeSelf() && !car.carBody->activeSelf();
  }

  engine::GameObject* goal_ = nullptr;
  SpawnPoint* spawn_ = nullptr;
};

TEST_F(CarScenario, CarWaitsUntilPlayThenDrivesToItsGoalAndWins) {
  game_->set_state(GameState::WAITDRAW);
  RunFrames(2);
  CarController* car = Car();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->gameObject().tag(), "NORMALCAR");
  EXPECT_EQ(car->bodyRig->bodyType(), engine::RigidbodyType2D::kStatic);
  const float start_x = car->transform().position().x;
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(car->transform().position().x, start_x);
  EXPECT_FALSE(car->frontWheel->useMotor());
  EXPECT_EQ(Level()->targetCount(), 1);

  DrawLine({2.4f, 3.f}, {2.75f, 3.f}, 6);
  ASSERT_EQ(State(), GameState::PLAY);
  RunFrames(2);
  EXPECT_TRUE(car->isCarRunning);
  EXPECT_EQ(car->bodyRig->bodyType(), engine::RigidbodyType2D::kDynamic);
  EXPECT_TRUE(car->frontWheel->useMotor());
  EXPECT_FLOAT_EQ(car->frontWheel->motorSpeed(), -car->maxSpeed);

  ASSERT_TRUE(RunUntil([&] { return State() == GameState::WIN; }, 6.0));
  EXPECT_TRUE(car->isReachedGoal);
  EXPECT_FALSE(Exploded(*car));
  EXPECT_GT(car->transform().position().x, 0.5f);
  EXPECT_EQ(Level()->targetCount(), 0);
  EXPECT_TRUE(log_.Contains("Reached the goal" + goal_->name()));
  EXPECT_TRUE(log_.Contains("Hit goal"));
  auto* flag = goal_->GetComponent<GoalController>();
  EXPECT_EQ(flag->flagSpine->AnimationName(), "xoay");
  EXPECT_TRUE(flag->confetties[0]->isPlaying());

  // Leaving PLAY switches the motors off; a reached goal protects the car from harm.
  RunFrames(2);
  EXPECT_FALSE(car->frontWheel->useMotor());
  car->DestroyCar();
  car->StopCar();
  EXPECT_FALSE(Exploded(*car));
  EXPECT_FALSE(car->isStop);
}

TEST_F(CarScenario, CarHittingAStickFigureKillsItStopsTheCarAndLosesTheLevel) {
  auto* figure =
      Spawn("prefabs/world/stick_figure.json", {0.f, kGroundTop})->GetComponent<Stickman>();
  Play();
  ASSERT_TRUE(RunUntil([&] { return figure->isDead; }, 4.0));
  CarController* car = Car();
  EXPECT_TRUE(car->isStop);
  EXPECT_FALSE(car->isReachedGoal);
  EXPECT_TRUE(log_.Contains("StopCar"));
  EXPECT_TRUE(log_.Contains("Car Hit Human !!!") || log_.Contains("Check direction: "));
  EXPECT_TRUE(Level()->isHasCarDestroyed);
  EXPECT_FALSE(car->bodyCol->enabled());
  EXPECT_TRUE(car->frontWheel->connectedBody()->freezeRotation());
  EXPECT_EQ(figure->StickerManBody->AnimationName(), "die");
  EXPECT_TRUE(figure->StickerManCollider->isTrigger());
  EXPECT_EQ(figure->StickerManRiggid->bodyType(), engine::RigidbodyType2D::kStatic);

  // The car never gets to its goal, and the loss stands.
  RunSeconds(1.5);
  EXPECT_FALSE(car->isReachedGoal);
  EXPECT_NE(State(), GameState::WIN);
}

TEST_F(CarScenario, CarLandingOnItsRoofExplodes) {
  // The spawn frame hangs upside down in the air.
  engine::GameObject* root = engine_.CreateObject("UpsideDown", &Level()->gameObject());
  root->transform().SetLocalPosition({-1.f, 0.f, 0.f});
  root->transform().SetLocalEulerZ(180.f);
  spawn_->spawnRoot = root;
  Play();
  CarController* car = Car();
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 3.0));
  EXPECT_TRUE(log_.Contains("Body car touched ground"));
  EXPECT_TRUE(log_.Contains("DestroyCar !!!"));
  EXPECT_EQ(car->explosive->AnimationName(), "exp");
  EXPECT_FALSE(car->frontWheel->connectedBody()->gameObject().activeSelf());
  EXPECT_FALSE(car->backWheel->connectedBody()->gameObject().activeSelf());
  EXPECT_EQ(car->bodyRig->bodyType(), engine::RigidbodyType2D::kStatic);
  EXPECT_TRUE(Level()->isHasCarDestroyed);
}

// A car that stops at a figure or is wrecked vibrates the phone once, unless the player
// switched vibration off in the settings.
TEST_F(CarScenario, AStoppedOrWreckedCarVibratesOnceWhenThePlayerAllowsIt) {
  struct Case {
    const char* name;
    bool wreck;
    int vibrate;
    int expected;
  };
  for (const Case& c :
       {Case{"stopped", false, 1, 1}, Case{"wrecked", true, 1, 1},
        Case{"stopped, vibration off", false, 0, 0}, Case{"wrecked, vibration off", true, 0, 0}}) {
    SCOPED_TRACE(c.name);
    store_->SetInt("vibrate", c.vibrate);
    spawn_->SpawnCurrentCar(goal_);
    RunFrames(1);
    CarController* car = Car();
    ASSERT_NE(car, nullptr);
    int vibrations = 0;
    const auto key = engine_.app().onVibrate.Subscribe([&] { ++vibrations; });
    if (c.wreck) {
      car->DestroyCar();
    } else {
      car->StopCar();
    }
    engine_.app().onVibrate.Unsubscribe(key);
    EXPECT_EQ(vibrations, c.expected);
    engine_.Destroy(&car->gameObject());
    RunFrames(1);
  }
}

TEST_F(CarScenario, DestroyerCarWrecksTheCarItMeetsAndReportsNothingItself) {
  // Drives left, towards the player's car.
  auto* destroyer =
      Spawn("prefabs/world/destroyer_car_reverted.json", {1.2f, kGroundTop + kRideHeight})
          ->GetComponent<CarController>();
  ASSERT_NE(destroyer, nullptr);
  Play();
  EXPECT_EQ(destroyer->gameObject().tag(), "DESTROYER");
  CarController* car = Car();
  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 4.0));
  EXPECT_TRUE(Level()->isHasCarDestroyed);
  EXPECT_FALSE(Exploded(*destroyer));
  EXPECT_FALSE(destroyer->isStop);
  EXPECT_LT(destroyer->transform().position().x, 1.2f);  // it was driving towards the car
}

TEST_F(CarScenario, CarPlacedOnAHarmfulObjectExplodesWhenItRuns) {
  Box("Spikes", {-2.f, kGroundTop + 0.1f}, {0.6f, 0.2f}, "KILLZONE");
  Play();
  CarController* car = Car();
  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 2.0));
  EXPECT_TRUE(Level()->isHasCarDestroyed);
}

}  // namespace
}  // namespace inkway::testing
