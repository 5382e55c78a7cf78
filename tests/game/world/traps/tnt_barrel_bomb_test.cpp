/*
 * Sets off TNT barrels by car contact and by dropping them, and checks which cars the blast takes.
 * A barrel starts static; DropBarrel lets it fall only if isDetonateOnDrop is set, and landing on
 * the ground blasts it under the same condition. The tests detect the blast through Blasted and
 * its effect on cars through Exploded, with parked cars at chosen distances serving as probes of
 * the radius.
 */
#include "game/world/traps/tnt_barrel_bomb.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/world/traps/trap_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

class TNTBarrelBombTest : public TrapScenario {
 protected:
  // The barrel's origin is its centre; this one stands on the ground.
  TNTBarrelBomb* Barrel(float x, float y = kGroundTop + 0.34f) {
    return SpawnTrap<TNTBarrelBomb>("tnt_barrel.json", {x, y});
  }
  // After a blast the barrel object still exists: its effect is shown and its sprite is switched
  // off. Both are required, so a barrel that merely shows its effect does not count.
  static bool Blasted(const TNTBarrelBomb& barrel) {
    return barrel.explosiveVFX->gameObject().activeSelf() &&
           !barrel.gameObject().GetComponent<engine::SpriteRenderer>()->enabled();
  }
};

TEST_F(TNTBarrelBombTest, CarTouchingTheBarrelBlowsUpOnlyTheCarsInsideItsRadius) {
  TNTBarrelBomb* barrel = Barrel(0.f);
  ASSERT_NE(barrel, nullptr);
  ASSERT_FALSE(barrel->isDetonateOnDrop);
  CarController* driver = Car(-1.6f);
  // Parked on the far side: one just inside the blast, one beyond it.
  CarController* near_car = Car(1.f, /*parked=*/true);
  // Parked cars do not drive, so the distances of 1 and 2.7 from the barrel still hold when the
  // driver reaches it.
  CarController* far_car = Car(2.7f, /*parked=*/true);
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(near_car, nullptr);
  ASSERT_NE(far_car, nullptr);
  RunFrames(2);
  EXPECT_FALSE(barrel->explosiveVFX->gameObject().activeSelf());
  EXPECT_EQ(barrel->selfRig->bodyType(), engine::RigidbodyType2D::kStatic);

  Play();
  ASSERT_TRUE(RunUntil([&] { return Blasted(*barrel); }, 3.0));
  EXPECT_EQ(barrel->explosiveVFX->AnimationName(), "exp");
  EXPECT_FALSE(barrel->explosiveVFX->Pose().loop);
  EXPECT_EQ(barrel->selfRig->bodyType(), engine::RigidbodyType2D::kStatic);
  EXPECT_TRUE(Exploded(*driver));
  EXPECT_TRUE(Exploded(*near_car));
  EXPECT_FALSE(Exploded(*far_car));
  // One line for each car caught, the driver and the near one.
  EXPECT_EQ(log_.Count("Explosive, got player in range"), 2);
  EXPECT_TRUE(Level()->isHasCarDestroyed);
  RunSeconds(0.5);
  // Looks again half a second later, so a blast that went on reaching outwards would be noticed.
  EXPECT_FALSE(Exploded(*far_car));
}

struct DropCase {
  const char* name;
  bool isDetonateOnDrop;
};

class TNTBarrelDropTest : public TNTBarrelBombTest,
                          public ::testing::WithParamInterface<DropCase> {};

TEST_P(TNTBarrelDropTest, BarrelLandingOnGroundBlastsOnlyWhenMeantToBeDropped) {
  const bool armed = GetParam().isDetonateOnDrop;
  TNTBarrelBomb* barrel = Barrel(0.f, 0.5f);
  ASSERT_NE(barrel, nullptr);
  // Set before the first frame and before DropBarrel, which depends on it.
  barrel->isDetonateOnDrop = armed;
  // Parked beside where the barrel lands: the blast reaches it.
  CarController* car = Car(-1.f, /*parked=*/true);
  RunFrames(2);

  barrel->DropBarrel();
  RunSeconds(0.2);
  if (armed) {
    EXPECT_LT(Y(barrel->gameObject()), 0.5f);
  } else {
    // A barrel that is not meant to be dropped stays put; let it fall anyway.
    EXPECT_FLOAT_EQ(Y(barrel->gameObject()), 0.5f);
    EXPECT_EQ(barrel->selfRig->bodyType(), engine::RigidbodyType2D::kStatic);
    // Bypasses DropBarrel so that the unarmed barrel also lands, which shows that the landing
    // itself does not set it off.
    barrel->selfRig->SetBodyType(engine::RigidbodyType2D::kDynamic);
  }
  // A barrel resting on the ground has its centre at kGroundTop + 0.34, that is -1.66, so passing
  // -1.6 means it has all but landed.
  ASSERT_TRUE(RunUntil([&] { return Y(barrel->gameObject()) < kGroundTop + 0.4f; }, 2.0));
  RunSeconds(0.5);
  EXPECT_EQ(Blasted(*barrel), armed);
  // The car stands 1 unit from the landing point, the same distance at which the near car was
  // caught in the test above.
  EXPECT_EQ(Exploded(*car), armed);
}

INSTANTIATE_TEST_SUITE_P(Modes, TNTBarrelDropTest,
                         ::testing::Values(DropCase{"DetonateOnDrop", true},
                                           DropCase{"NotForDropping", false}),
                         engine::testing::NameMember{});

}  // namespace
}  // namespace inkway::testing
