/*
 * Puts a stick figure on flat ground and checks when contact kills it and which pose it then
 * takes. SetUp leaves the game in WAITDRAW with the figure standing at x = 0; drawing a line moves
 * the game to PLAY, and contact counts only from then on. Tests therefore call StartPlay or
 * DrawLine before they throw something, except where surviving is the point.
 */
#include "game/world/stickman.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/skeleton_animation.h"
#include "tests/game/world/world_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

constexpr float kGroundTop = -2.f;

class StickmanTest : public WorldScenario {
 protected:
  void SetUp() override {
    WorldScenario::SetUp();
    Ground(kGroundTop);
    figure_ = Spawn("prefabs/world/stick_figure.json", {0.f, kGroundTop})->GetComponent<Stickman>();
    // The tests use figure_ unchecked; a fatal failure here makes GoogleTest skip the test body.
    ASSERT_NE(figure_, nullptr);
    game_->set_state(GameState::WAITDRAW);
    RunFrames(1);
  }
  // A loose dynamic box with the given tag, thrown at `velocity`.
  engine::GameObject* Throw(const std::string& tag, engine::Vec2 at, engine::Vec2 velocity) {
    // The holder carries the position, so the thrown object itself starts at its parent's origin.
    engine::GameObject* holder = engine_.CreateObject("Thrown at", &Level()->gameObject());
    holder->transform().SetLocalPosition({at.x, at.y, 0.f});
    engine::GameObject* o = engine_.CreateObject("Thrown", holder);
    o->set_tag(tag);
    o->AddComponent<engine::Rigidbody2D>()->SetVelocity(velocity);
    o->AddComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.3f});
    return o;
  }
  // The line is drawn 5 units above the ground and more than 2 units to the right of the figure,
  // so it starts play without being the thing that hits it.
  void StartPlay() { DrawLine({2.3f, 3.f}, {2.7f, 3.f}, 5); }

  Stickman* figure_ = nullptr;
};

TEST_F(StickmanTest, StandsIdleUntilHit) {
  EXPECT_EQ(figure_->StickerManBody->AnimationName(), "idle");
  EXPECT_FALSE(figure_->WhiteSmoke->activeSelf());
  // LEFT is also the value before any contact, so it means a hit from the left only together with
  // isDead.
  EXPECT_EQ(figure_->hitDirection, HitDirection::LEFT);
}

TEST_F(StickmanTest, LineDroppedOnTheFigureDuringPlayKillsIt) {
  DrawLine({-0.6f, 0.f}, {0.6f, 0.f});
  ASSERT_EQ(State(), GameState::PLAY);
  RunSeconds(1.0);
  EXPECT_TRUE(figure_->isDead);
  // The line can keep touching the figure for the rest of the second, yet the direction is worked
  // out once.
  EXPECT_EQ(log_.Count("Check direction: "), 1);
  EXPECT_EQ(figure_->StickerManBody->AnimationName(), "die");
  EXPECT_EQ(figure_->StickerManRiggid->bodyType(), engine::RigidbodyType2D::kStatic);
  EXPECT_TRUE(figure_->StickerManCollider->isTrigger());
}

TEST_F(StickmanTest, HarmfulContactBeforePlayLeavesTheFigureAlive) {
  Throw("KILLZONE", {0.f, -0.5f}, {0.f, 0.f});
  RunSeconds(1.0);
  EXPECT_FALSE(figure_->isDead);
}

TEST_F(StickmanTest, OnlyTheFirstHitCounts) {
  StartPlay();
  Throw("KILLZONE", {0.f, -0.5f}, {0.f, 0.f});
  RunSeconds(0.6);
  ASSERT_TRUE(figure_->isDead);
  EXPECT_FALSE(log_.Contains("Check direction: "));  // harmful objects do not aim
  // A NORMALCAR is used because it is a kind of hit that does pick a side on a living figure, so a
  // missing log line shows that the dead one ignored it.
  Throw("NORMALCAR", {0.f, -0.5f}, {0.f, 0.f});
  RunSeconds(0.6);
  EXPECT_FALSE(log_.Contains("Check direction: "));
}

struct SideCase {
  const char* name;
  float fromX;
  float speed;
  HitDirection expected;
};

class StickmanSideTest : public StickmanTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(StickmanSideTest, SideOfTheHitPicksTheDeathPose) {
  const SideCase& c = GetParam();
  figure_->deadLeftName = "die";
  figure_->deadRightName = "";  // no pose for this side: the idle pose stays
  StartPlay();
  // Both cases fly towards the figure at x = 0: from -1.2 with speed 4, or from 1.2 with speed -4.
  // The box is 0.3 high, so at 0.5 above the ground its lower edge starts 0.35 clear of it.
  Throw("NORMALCAR", {c.fromX, kGroundTop + 0.5f}, {c.speed, 0.f});
  RunSeconds(1.0);
  ASSERT_TRUE(figure_->isDead);
  EXPECT_EQ(figure_->hitDirection, c.expected);
  EXPECT_EQ(figure_->StickerManBody->AnimationName(),
            c.expected == HitDirection::LEFT ? "die" : "idle");
}

INSTANTIATE_TEST_SUITE_P(Stickman, StickmanSideTest,
                         ::testing::Values(SideCase{"FromTheLeft", -1.2f, 4.f, HitDirection::LEFT},
                                           SideCase{"FromTheRight", 1.2f, -4.f,
                                                    HitDirection::RIGHT}),
                         engine::testing::NameMember{});

}  // namespace
}  // namespace inkway::testing
