#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/skeleton_animation.h"
#include "game/world/car_controller.h"
#include "tests/game/world/world_scenario.h"

namespace inkway::testing {

// A world with flat ground at y = kGroundTop and a shelf high on the right that catches the
// line which starts play, so that line touches no trap.
class TrapScenario : public WorldScenario {
 protected:
  static constexpr float kGroundTop = -2.f;
  // A car's origin sits this far above the ground when its wheels rest on it.
  static constexpr float kRideHeight = 0.42f;

  void SetUp() override {
    WorldScenario::SetUp();
    Ground(kGroundTop);
    Box("Shelf", {2.4f, 3.6f}, {0.8f, 0.2f}, "Untagged");
  }

  // Draws a short line onto the shelf, which moves the game into PLAY.
  void Play() {
    game_->set_state(GameState::WAITDRAW);
    RunFrames(2);
    DrawLine({2.25f, 4.f}, {2.55f, 4.f}, 6);
    ASSERT_EQ(State(), GameState::PLAY);
  }

  // A player car standing on the ground at x. A parked one has no driven wheel, so it stays
  // where it is once play starts.
  CarController* Car(float x, bool parked = false, const std::string& asset = "car_0") {
    engine::GameObject* o =
        Spawn("prefabs/world/" + asset + ".json", {x, kGroundTop + kRideHeight});
    auto* car = o != nullptr ? o->GetComponent<CarController>() : nullptr;
    if (car != nullptr && parked) car->TractionFront = car->TractionBack = false;
    return car;
  }
  static bool Exploded(const CarController& car) {
    return car.explosive->gameObject().activeSelf() && !car.carBody->activeSelf();
  }

  template <class T>
  T* SpawnTrap(const std::string& file, engine::Vec2 at) {
    engine::GameObject* o = Spawn("prefabs/traps/" + file, at);
    if (o == nullptr) return nullptr;
    T* trap = o->GetComponent<T>();
    if (trap == nullptr) trap = o->GetComponentInChildren<T>(true);
    EXPECT_NE(trap, nullptr) << file;
    return trap;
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

  float Y(const engine::GameObject& o) const { return o.transform().position().y; }
};

}  // namespace inkway::testing
