#include "game/world/traps/canon_barrel.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "game/world/traps/canon_ball.h"
#include "tests/game/world/traps/trap_scenario.h"

namespace inkway::testing {
namespace {

class CanonBarrelTest : public TrapScenario {
 protected:
  // A cannon as shipped: aimed right. `rotation` turns the whole cannon.
  CanonBarrel* Cannon(engine::Vec2 at = {-2.2f, kGroundTop + 0.55f}, float rotation = 0.f) {
    auto* cannon = SpawnTrap<CanonBarrel>("cannon.json", at);
    if (cannon != nullptr) cannon->transform().parent()->SetLocalEulerZ(rotation);
    return cannon;
  }

  static std::vector<CanonBall*> Balls(const CanonBarrel& cannon) {
    std::vector<CanonBall*> out;
    for (const auto& child : cannon.directionHead->children()) {
      if (auto* ball = child->GetComponent<CanonBall>()) out.push_back(ball);
    }
    return out;
  }
};

TEST_F(CanonBarrelTest, MuzzleSitsAtTheBarrelEndAlongItsUpAxis) {
  CanonBarrel* cannon = Cannon();
  ASSERT_NE(cannon, nullptr);
  RunFrames(1);
  // The cannon picture is 1 unit long.
  const engine::Vec3 muzzle = cannon->directionHead->transform().localPosition();
  EXPECT_FLOAT_EQ(muzzle.x, 0.f);
  EXPECT_FLOAT_EQ(muzzle.y, 0.5f);
  const engine::Vec2 world = cannon->directionHead->transform().position().xy();
  EXPECT_NEAR(world.x, -1.7f, 1e-4);
  EXPECT_NEAR(world.y, kGroundTop + 0.55f, 1e-4);
}

TEST_F(CanonBarrelTest, AutoFiringCannonShootsOnceWhenPlayStartsAndItsBallWrecksACar) {
  // Hanging above a parked car, aimed straight down at its roof.
  CanonBarrel* cannon = Cannon({1.f, 0.5f}, -90.f);
  ASSERT_NE(cannon, nullptr);
  cannon->isAutoFireAfterDraw = true;
  CarController* car = Car(1.f, /*parked=*/true);
  game_->set_state(GameState::WAITDRAW);
  RunSeconds(0.5);
  EXPECT_TRUE(Balls(*cannon).empty());

  Play();
  std::vector<CanonBall*> balls = Balls(*cannon);
  ASSERT_EQ(balls.size(), 1u);
  CanonBall* ball = balls[0];
  RunFrames(3);
  EXPECT_FALSE(ball->explosive->gameObject().activeSelf());
  const auto* body = ball->gameObject().GetComponent<engine::Rigidbody2D>();
  // Along the barrel: its up axis, turned down with the cannon.
  const engine::Vec2 v = body->velocity();
  EXPECT_LT(v.y, -5.f);
  EXPECT_NEAR(v.x, 0.f, 0.1f);
  EXPECT_NEAR(cannon->transform().up().y, -1.f, 1e-4);
  EXPECT_NE(ball->ball->transform().localEulerZ(), 0.f);  // spinning in flight

  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 2.0));
  EXPECT_TRUE(Level()->isHasCarDestroyed);
  // The ball hit something: it stops spinning.
  const float angle = ball->ball->transform().localEulerZ();
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ball->ball->transform().localEulerZ(), angle);
  EXPECT_EQ(Balls(*cannon).size(), 1u);
}

TEST_F(CanonBarrelTest, OnlyAnEnabledAutoFiringCannonShootsByItself) {
  CanonBarrel* manual = Cannon();
  CanonBarrel* disabled = Cannon({-2.2f, 0.f});
  CanonBarrel* doomed = Cannon({-2.2f, 1.f});
  ASSERT_NE(manual, nullptr);
  ASSERT_NE(disabled, nullptr);
  ASSERT_NE(doomed, nullptr);
  disabled->isAutoFireAfterDraw = doomed->isAutoFireAfterDraw = true;
  RunFrames(1);
  // Both subscribed at start; disabling or destroying takes them off the play event.
  disabled->SetEnabled(false);
  engine_.Destroy(&doomed->gameObject());
  RunFrames(1);
  Play();
  RunSeconds(0.5);
  EXPECT_TRUE(Balls(*manual).empty());
  EXPECT_TRUE(Balls(*disabled).empty());

  manual->FireCannon();
  EXPECT_EQ(Balls(*manual).size(), 1u);
}

}  // namespace
}  // namespace inkway::testing
