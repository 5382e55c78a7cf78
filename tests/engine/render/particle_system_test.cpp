/*
 * Tests how a ParticleSystem emits, moves and expires its particles, reading their state directly,
 * as the fixture adds no render service. Most tests call Simulate with fixed steps, which leaves
 * the clock out of it; the last one goes through Engine frames to see the time scale applied.
 * Settings are changed through settings() before the Play or Simulate call that should feel them.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Does not call Play, so a test can still change the settings before the burst goes out.
  ParticleSystem* Make(std::uint32_t seed) {
    auto* p = engine_.CreateObject("confetti")->AddComponent<ParticleSystem>();
    p->settings().seed = seed;
    p->settings().burstCount = 25;
    return p;
  }
  ManualClock clock_;
  Engine engine_{clock_};
};

TEST_F(ParticleSystemTest, BurstEmitsItsCountFallsAndExpires) {
  ParticleSystem* p = Make(3);
  p->Play();
  // Play emits the burst itself, before any Simulate. The particles keep the effect playing
  // although no more are due, hence playing but not emitting.
  ASSERT_EQ(p->particleCount(), 25);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_FALSE(p->isEmitting());
  const float vy0 = p->particles()[0].velocity.y;
  // Half a second in, nothing has expired yet; the 120 steps further down bring the total to 2.5
  // s.
  for (int i = 0; i < 30; ++i) p->Simulate(1.f / 60);
  EXPECT_EQ(p->particleCount(), 25);
  EXPECT_LT(p->particles()[0].velocity.y, vy0);         // gravity
  for (int i = 0; i < 120; ++i) p->Simulate(1.f / 60);  // past the lifetime
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticleSystemTest, ClearAndStopEndTheEffect) {
  ParticleSystem* p = Make(3);
  p->Play();
  // A second Play adds another burst to the living particles and does not restart the effect: 25 +
  // 25 = 50.
  p->Play();
  EXPECT_EQ(p->particleCount(), 50);
  p->Clear();
  EXPECT_EQ(p->particleCount(), 0);

  p->settings().ratePerSecond = 60.f;
  p->Play();
  for (int i = 0; i < 60; ++i) p->Simulate(1.f / 60);
  // One second at 60 per second on top of the burst gives 85. The tolerance of one allows for
  // rounding in the summed steps.
  EXPECT_NEAR(p->particleCount(), 25 + 60, 1);
  p->Stop();
  EXPECT_FALSE(p->isEmitting());
  const int left = p->particleCount();
  // A plain Stop ends emission but leaves living particles to run out, so the count may fall but
  // not grow. Stop(true) also removes them at once.
  p->Simulate(1.f / 60);
  EXPECT_LE(p->particleCount(), left);
  p->Stop(true);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSeedSameBurst) {
  ParticleSystem* a = Make(42);
  ParticleSystem* b = Make(42);
  ParticleSystem* c = Make(43);
  for (ParticleSystem* p : {a, b, c}) {
    p->Play();
    for (int i = 0; i < 10; ++i) p->Simulate(0.02f);
  }
  ASSERT_EQ(a->particleCount(), b->particleCount());
  for (std::size_t i = 0; i < static_cast<std::size_t>(a->particleCount()); ++i) {
    EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
    EXPECT_EQ(a->particles()[i].color, b->particles()[i].color);
  }
  EXPECT_NE(a->particles()[0].position, c->particles()[0].position);
}

TEST_F(ParticleSystemTest, DragFollowsTheCurrentSettingAndStep) {
  ParticleSystem* p = Make(5);
  // With no gravity, drag is the only thing left that changes the velocity.
  p->settings().gravity = 0.f;
  p->Play();
  struct Step {
    float drag;
    float dt;
  };
  // The same step twice, then a new step, a new drag, and both back to the first.
  for (const Step step : {Step{1.2f, 1.f / 60}, Step{1.2f, 1.f / 60}, Step{1.2f, 1.f / 30},
                          Step{3.f, 1.f / 30}, Step{1.2f, 1.f / 60}}) {
    p->settings().drag = step.drag;
    const Vec2 before = p->particles()[0].velocity;
    p->Simulate(step.dt);
    // Drag 1.2 over 1/60 s scales by exp(-0.02), about 0.980; drag 3 over 1/30 s by exp(-0.1),
    // about 0.905. A factor kept from an earlier step would fail here as soon as either value
    // changes.
    const Vec2 expected = before * std::exp(-step.drag * step.dt);
    EXPECT_EQ(p->particles()[0].velocity, expected) << "drag " << step.drag << " dt " << step.dt;
  }
}

TEST_F(ParticleSystemTest, UpdateRunsOnGameTime) {
  ParticleSystem* p = Make(1);
  // The 30 frames below last 0.5 s, well past this lifetime, so particles that survive them show
  // that time stood still.
  p->settings().lifetime = 0.2f;
  p->Play();
  engine_.time().set_time_scale(0.f);
  for (int i = 0; i < 30; ++i) {
    clock_.Advance(1.0 / 60);
    engine_.Frame(1.0 / 60);
  }
  EXPECT_EQ(p->particleCount(), 25);  // paused game, frozen confetti
  engine_.time().set_time_scale(1.f);
  for (int i = 0; i < 30; ++i) {
    clock_.Advance(1.0 / 60);
    engine_.Frame(1.0 / 60);
  }
  EXPECT_EQ(p->particleCount(), 0);
}

}  // namespace
}  // namespace engine
