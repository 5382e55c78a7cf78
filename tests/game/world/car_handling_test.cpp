// How the shipped cars cope with what players draw and with the ground they fall onto: lines
// lying on the road, ramps up onto ledges, drops off ledges and roof landings, on the real
// engine and physics. A car may scrape, tip and bounce; only a landing on its roof wrecks it.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "game/world/car_controller.h"
#include "tests/game/world/world_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

constexpr float kGroundTop = -2.f;
// A car's origin sits this far above the ground when its wheels rest on it.
constexpr float kRideHeight = 0.42f;
// Centre height of a drawn line resting on a surface: half the line width and a hair.
constexpr float kLineRest = 0.08f;

class CarHandling : public WorldScenario {
 protected:
  // A car of `asset` standing on a surface whose top is at `top`, or `lift` above it and turned
  // by `tilt` degrees, bound for `goal`.
  CarController* PlaceCar(const std::string& asset, float x, float top,
                          engine::GameObject* goal = nullptr, float tilt = 0.f, float lift = 0.f) {
    engine::GameObject* holder = engine_.CreateObject(asset + " at", &Level()->gameObject());
    holder->transform().SetLocalPosition({x, top + kRideHeight + lift, 0.f});
    holder->transform().SetLocalEulerZ(tilt);
    engine::GameObject* o = SpawnTemplate(engine_, {"prefabs/world/" + asset + ".json"}, holder);
    EXPECT_NE(o, nullptr) << asset;
    auto* car = o != nullptr ? o->GetComponent<CarController>() : nullptr;
    if (car != nullptr) car->targetGoal = goal;
    return car;
  }
  engine::GameObject* Goal(float x, float top) {
    return Spawn("prefabs/world/goal_flag.json", {x, top});
  }

  // Draws a straight line the way a finger does, about a point every 0.1 units; releasing it
  // starts play.
  void DrawAndPlay(engine::Vec2 from, engine::Vec2 to) {
    game_->set_state(GameState::WAITDRAW);
    RunFrames(2);
    DrawLine(from, to, static_cast<int>(Distance(from, to) / 0.1f) + 1);
    ASSERT_EQ(State(), GameState::PLAY);
  }
  // A short line high up and far to the side, out of every car's way.
  void PlayWithoutALineInTheWay() { DrawAndPlay({3.4f, 3.f}, {3.8f, 3.f}); }

  static bool Exploded(const CarController& car) {
    return car.explosive->gameObject().activeSelf() && !car.carBody->activeSelf();
  }
  // Runs until `done`, the car explodes, or `seconds` pass.
  template <class Pred>
  void DriveUntil(const CarController& car, Pred done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done() || Exploded(car)) return;
      RunFrames(1);
    }
  }
  void DriveToGoal(const CarController& car, double seconds) {
    DriveUntil(
        car, [&] { return car.isReachedGoal; }, seconds);
  }
};

// Reverted templates are drawn facing left and drive that way.
float FacingOf(const std::string& asset) {
  return asset.find("reverted") != std::string::npos ? -1.f : 1.f;
}

// ---- every car template ----------------------------------------------------------------------

class EveryCar : public CarHandling, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryCar, DrivesOverALineLyingOnTheRoad) {
  const float d = FacingOf(GetParam());
  Ground(kGroundTop);
  CarController* car = PlaceCar(GetParam(), -2.2f * d, kGroundTop);
  ASSERT_NE(car, nullptr);
  DrawAndPlay({-1.2f * d, kGroundTop + kLineRest}, {0.2f * d, kGroundTop + kLineRest});
  // Destroyer cars have no goal: it is enough to get well past the line.
  DriveUntil(
      *car, [&] { return car->transform().position().x * d > 1.5f; }, 6.0);
  EXPECT_FALSE(Exploded(*car));
  EXPECT_GT(car->transform().position().x * d, 1.5f);
  EXPECT_LT(std::fabs(std::remainder(car->transform().eulerZ(), 360.f)), 45.f);
}

INSTANTIATE_TEST_SUITE_P(Templates, EveryCar,
                         ::testing::Values("car_0", "car_0_reverted", "car_1", "car_1_reverted",
                                           "car_2", "car_2_reverted", "car_3", "car_3_reverted",
                                           "car_4", "car_4_reverted", "green_car",
                                           "green_car_reverted", "destroyer_car",
                                           "destroyer_car_reverted"),
                         [](const auto& test) { return std::string(test.param); });

// ---- the player's car, both ways ---------------------------------------------------------------

class EachWay : public CarHandling, public ::testing::WithParamInterface<const char*> {};

TEST_P(EachWay, DrivesOffALedgeAndLandsOnItsWheels) {
  const float d = FacingOf(GetParam());
  Ground(kGroundTop);
  const float top = kGroundTop + 0.8f;               // about twice the car's height
  Box("Ledge", {-5.f * d, top - 2.5f}, {8.f, 5.f});  // its edge at x = -1
  engine::GameObject* goal = Goal(2.4f * d, kGroundTop);
  CarController* car = PlaceCar(GetParam(), -2.f * d, top, goal);
  ASSERT_NE(car, nullptr);
  PlayWithoutALineInTheWay();
  DriveToGoal(*car, 6.0);
  EXPECT_FALSE(Exploded(*car));
  EXPECT_TRUE(car->isReachedGoal);
  EXPECT_FALSE(log_.Contains("Body car touched ground"));
}

INSTANTIATE_TEST_SUITE_P(Cars, EachWay, ::testing::Values("car_0", "car_0_reverted"),
                         [](const auto& test) { return std::string(test.param); });

// ---- ramps ------------------------------------------------------------------------------------

struct Ramp {
  const char* name;
  float degrees;
  float height;   // of the ledge the ramp leads onto
  float start_x;  // of the car; the ramp's foot is 1 - height / tan(degrees)
};

class RampOntoALedge : public CarHandling, public ::testing::WithParamInterface<Ramp> {};

TEST_P(RampOntoALedge, CarClimbsADrawnRampOntoALedge) {
  const Ramp r = GetParam();
  Ground(kGroundTop);
  const float top = kGroundTop + r.height;
  Box("Ledge", {5.f, top - 2.5f}, {8.f, 5.f});  // its left face at x = 1
  engine::GameObject* goal = Goal(2.6f, top);
  CarController* car = PlaceCar("car_0", r.start_x, kGroundTop, goal);
  ASSERT_NE(car, nullptr);
  // From the road up to the ledge's edge, as a player draws it.
  const float run = r.height / std::tan(r.degrees * std::numbers::pi_v<float> / 180.f);
  DrawAndPlay({1.f - run, kGroundTop + kLineRest}, {1.02f, top + kLineRest + 0.02f});
  DriveToGoal(*car, 8.0);
  EXPECT_FALSE(Exploded(*car));
  EXPECT_TRUE(car->isReachedGoal);
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampOntoALedge,
                         ::testing::Values(Ramp{"Gentle", 20.f, 0.6f, -2.4f},
                                           Ramp{"Steep", 30.f, 0.6f, -2.4f},
                                           Ramp{"SteepOntoAHighLedge", 30.f, 0.9f, -3.5f},
                                           // Barely a run-up: the car meets the ramp slowly.
                                           Ramp{"SteepFromAStandstill", 30.f, 0.6f, -1.2f}),
                         engine::testing::NameMember{});

// ---- landings ---------------------------------------------------------------------------------

struct Landing {
  float tilt;  // degrees, counter-clockwise, as the car starts to fall
  bool explodes;
};

class FallingCar : public CarHandling, public ::testing::WithParamInterface<Landing> {};

TEST_P(FallingCar, ExplodesOnlyWhenItLandsOnItsRoof) {
  const Landing c = GetParam();
  Ground(kGroundTop);
  CarController* car = PlaceCar("car_0", 0.f, kGroundTop, nullptr, c.tilt, 0.8f);
  ASSERT_NE(car, nullptr);
  car->TractionFront = car->TractionBack = false;
  PlayWithoutALineInTheWay();
  DriveUntil(
      *car, [] { return false; }, 2.5);
  EXPECT_EQ(Exploded(*car), c.explodes);
  EXPECT_EQ(log_.Contains("Body car touched ground"), c.explodes);
}

INSTANTIATE_TEST_SUITE_P(Tilts, FallingCar,
                         ::testing::Values(Landing{0.f, false}, Landing{35.f, false},
                                           Landing{-35.f, false}, Landing{180.f, true},
                                           Landing{140.f, true}, Landing{-140.f, true}),
                         [](const auto& test) {
                           const int tilt = static_cast<int>(test.param.tilt);
                           return (tilt < 0 ? "TiltMinus" : "Tilt") +
                                  std::to_string(std::abs(tilt));
                         });

}  // namespace
}  // namespace inkway::testing
