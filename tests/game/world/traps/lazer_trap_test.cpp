/*
 * Sends a car through a laser beam at x = 0 and checks that it dies exactly when the beam's
 * collider is enabled. A laser that is not triggerable has it enabled from the start, while a
 * triggerable one waits for LazerOn.
 */
#include "game/world/traps/lazer_trap.h"

#include "engine/physics/collider2d.h"
#include "engine/render/line_renderer.h"
#include "tests/game/world/traps/trap_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

struct LaserCase {
  const char* name;
  bool isTriggerable;
  bool switchedOn;  // LazerOn runs before the car gets there
  bool kills;
};

class LazerTrapTest : public TrapScenario, public ::testing::WithParamInterface<LaserCase> {};

TEST_P(LazerTrapTest, CarCrossingTheBeamDiesOnlyWhileTheLaserIsOn) {
  const LaserCase& c = GetParam();
  auto* laser = SpawnTrap<LazerTrap>("laser.json", {0.f, kGroundTop});
  ASSERT_NE(laser, nullptr);
  // Set before the first frame runs, after which the collider is expected to match it.
  laser->isTriggerable = c.isTriggerable;
  CarController* car = Car(-1.6f);
  ASSERT_NE(car, nullptr);
  RunFrames(1);
  // The beam is drawn between the two emitters.
  ASSERT_EQ(laser->lazerRenderer->positionCount(), 2);
  EXPECT_EQ(laser->lazerRenderer->GetPosition(0), laser->lazerTop->transform().position().xy());
  EXPECT_EQ(laser->lazerRenderer->GetPosition(1), laser->lazerBottom->transform().position().xy());
  EXPECT_EQ(laser->lazerCollider->enabled(), !c.isTriggerable);

  Play();
  if (c.switchedOn) laser->LazerOn();
  // LazerOn on a laser that is already on changes nothing, so only TriggerableLeftOff is still off
  // here.
  EXPECT_EQ(laser->lazerCollider->enabled(), !c.isTriggerable || c.switchedOn);
  // Stops at the explosion or once the car is a full unit past the beam, whichever is first, so
  // the surviving case need not use up the 4 seconds.
  RunUntil([&] { return Exploded(*car) || car->transform().position().x > 1.f; }, 4.0);
  EXPECT_EQ(Exploded(*car), c.kills);
  EXPECT_EQ(Level()->isHasCarDestroyed, c.kills);
  if (c.kills) {
    EXPECT_LT(car->transform().position().x, 0.f);  // it died at the beam
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LazerTrapTest,
                         ::testing::Values(LaserCase{"AlwaysOn", false, false, true},
                                           LaserCase{"TriggerableLeftOff", true, false, false},
                                           LaserCase{"TriggerableSwitchedOn", true, true, true},
                                           LaserCase{"LazerOnOfAnUntriggerableLaser", false, true,
                                                     true}),
                         engine::testing::NameMember{});

}  // namespace
}  // namespace inkway::testing
