/*
 * Checks the two ways ceiling spikes come loose: by themselves on the first frame of play, or on a
 * DropSpikes call when isDropOnTrigger is set. Until then the body is static and keeps its height;
 * dropping makes it dynamic and gravity does the rest.
 */
#include "game/world/traps/celling_spike.h"

#include "engine/physics/rigidbody2d.h"
#include "tests/game/world/traps/trap_scenario.h"

namespace inkway::testing {
namespace {

class CellingSpikeTest : public TrapScenario {};

TEST_F(CellingSpikeTest, SpikesFallOnTheFirstFrameOfPlayAndKillTheCarBelow) {
  // Parked, so the car is still under the spikes at x = 0 when they come down.
  CarController* car = Car(0.f, /*parked=*/true);
  auto* spikes = SpawnTrap<CellingSpike>("ceiling_spikes.json", {0.f, 0.5f});
  ASSERT_NE(spikes, nullptr);
  game_->set_state(GameState::WAITDRAW);
  RunSeconds(0.5);
  EXPECT_FALSE(spikes->isDropped);
  ASSERT_TRUE(spikes->selfRig);
  EXPECT_EQ(spikes->selfRig->bodyType(), engine::RigidbodyType2D::kStatic);
  EXPECT_FLOAT_EQ(Y(spikes->gameObject()), 0.5f);

  Play();
  RunFrames(1);
  EXPECT_TRUE(spikes->isDropped);
  EXPECT_EQ(spikes->selfRig->bodyType(), engine::RigidbodyType2D::kDynamic);
  // The tips reach the car's body before anything else: it explodes and the level is lost.
  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 2.0));
  EXPECT_LT(Y(spikes->gameObject()), 0.f);
  EXPECT_TRUE(Level()->isHasCarDestroyed);
}

TEST_F(CellingSpikeTest, TriggeredSpikesWaitForDropSpikesAndMayVanishOnTheGround) {
  auto* spikes = SpawnTrap<CellingSpike>("ceiling_spikes.json", {-1.f, 0.5f});
  auto* lasting = SpawnTrap<CellingSpike>("ceiling_spikes.json", {1.f, 0.5f});
  ASSERT_NE(spikes, nullptr);
  ASSERT_NE(lasting, nullptr);
  // Both are set before the first frame of play, which would otherwise drop the spikes.
  spikes->isDropOnTrigger = lasting->isDropOnTrigger = true;
  spikes->isDestroyOnTouchGround = true;
  // A Ref tests false once its object is destroyed, so the wait below can watch for that; the raw
  // pointer cannot tell.
  engine::Ref<CellingSpike> vanishing = spikes;
  Play();
  RunSeconds(1.0);
  EXPECT_FALSE(spikes->isDropped);
  EXPECT_FLOAT_EQ(Y(spikes->gameObject()), 0.5f);
  EXPECT_EQ(spikes->selfRig->bodyType(), engine::RigidbodyType2D::kStatic);

  spikes->DropSpikes();
  lasting->DropSpikes();
  EXPECT_TRUE(spikes->isDropped);
  ASSERT_TRUE(RunUntil([&] { return !vanishing; }, 2.0));
  EXPECT_TRUE(log_.Contains("Got tag ground: True"));
  // Without isDestroyOnTouchGround they come to rest on the ground, base up.
  RunSeconds(0.5);
  EXPECT_NEAR(Y(lasting->gameObject()), kGroundTop + 0.28f, 0.05f);
}

}  // namespace
}  // namespace inkway::testing
