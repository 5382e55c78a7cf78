/*
 * Checks that a push bar starts at the end opposite to its lift type and that DoLift carries it,
 * with a crate on top, to the other end within timeLift.
 */
#include "game/world/traps/trap_push_bar.h"

#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/game/world/traps/trap_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

struct LiftCase {
  const char* name;
  LiftType type;
};

class TrapPushBarTest : public TrapScenario, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(TrapPushBarTest, BarStartsAtTheOppositeEndAndDoLiftCarriesItAndItsLoad) {
  const LiftType type = GetParam().type;
  auto* bar = SpawnTrap<TrapPushBar>("push_bar.json", {0.f, kGroundTop + 0.5f});
  ASSERT_NE(bar, nullptr);
  // Has to be set before the first frame, because that frame already moves the bar to its starting
  // end.
  bar->type = type;
  // Wherever the author left the bar, it starts at the end opposite to its type.
  bar->pushBar->transform().SetLocalPosition({0.f, 0.7f, 0.f});
  // UP runs from downPoint to upPoint, DOWN the other way round.
  const auto& from = type == LiftType::UP ? bar->downPoint : bar->upPoint;
  const auto& to = type == LiftType::UP ? bar->upPoint : bar->downPoint;
  RunFrames(1);
  const engine::Vec3 start = bar->pushBar->transform().position();
  EXPECT_NEAR(start.x, from->transform().position().x, 1e-5);
  EXPECT_NEAR(start.y, from->transform().position().y, 1e-5);

  // A crate resting on the bar goes where the bar goes.
  engine::GameObject* crate = Box("Crate", {0.f, start.y + 0.13f + 0.2f}, {0.4f, 0.4f}, "Untagged");
  crate->AddComponent<engine::Rigidbody2D>();
  RunSeconds(0.5);
  const float crate_start = Y(*crate);
  // 0.33 is the 0.13 offset used to place the crate above the bar plus half of its 0.4 height.
  EXPECT_NEAR(crate_start, start.y + 0.33f, 0.05f);

  bar->DoLift();
  RunSeconds(bar->timeLift * 0.5);
  const float halfway = Y(*bar->pushBar);
  // Catches a bar that jumps only at the end of the lift.
  EXPECT_GT(std::fabs(halfway - start.y), 0.2f);
  // The second half of the lift, plus 0.3 s for the crate to settle.
  RunSeconds(bar->timeLift * 0.5 + 0.3);
  EXPECT_NEAR(bar->pushBar->transform().localPosition().y, to->transform().localPosition().y, 1e-4);
  EXPECT_NEAR(Y(*crate), Y(*bar->pushBar) + 0.33f, 0.05f);
  // The crate must ride along without sliding off sideways.
  EXPECT_NEAR(crate->transform().position().x, 0.f, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Types, TrapPushBarTest,
                         ::testing::Values(LiftCase{"UP", LiftType::UP},
                                           LiftCase{"DOWN", LiftType::DOWN}),
                         engine::testing::NameMember{});

}  // namespace
}  // namespace inkway::testing
