/*
 * Checks what circle casts, overlap tests and rays report against two boxes without rigidbodies
 * that sit on different layers. The fixture rebuilds both boxes before each test, and the tests
 * compare hits by object name or by distances worked out from the box edges. No test here calls
 * Steps, so every query has to take in objects created, moved or changed since the world last ran.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine::testing {
namespace {

class PhysicsQueriesTest : public PhysicsTest {
 protected:
  void SetUp() override {
    world_.layers().SetLayerName(10, "NoDraw");
    world_.layers().SetLayerName(11, "Ground");
    // Size is the full extent around the centre, so this box spans x from -0.5 to 0.5 and the
    // floor spans 4.5 to 5.5. The expected distances below come from these edges.
    no_draw_ = Box("Zone", {0.f, 0.f}, {1.f, 1.f}, std::nullopt);
    no_draw_->set_layer(10);
    ground_ = Box("Floor", {5.f, 0.f}, {1.f, 1.f}, std::nullopt);
    ground_->set_layer(11);
  }
  GameObject* no_draw_ = nullptr;
  GameObject* ground_ = nullptr;
};

TEST_F(PhysicsQueriesTest, ZeroDirectionCastIsAnOverlapTestWithTheLayerMask) {
  const std::uint32_t no_draw = world_.layers().GetMask({"NoDraw"});
  // With the zone's right edge at 0.5, a circle at 0.6 reaches back to 0.4 and touches, while one
  // at 0.8 only reaches 0.6 and misses.
  struct Case {
    Vec2 point;
    std::uint32_t mask;
    const char* expect;  // null: nothing
  } cases[] = {
      {{0.f, 0.f}, no_draw, "Zone"},
      {{0.6f, 0.f}, no_draw, "Zone"},  // the circle (r 0.2) reaches over the edge
      {{0.8f, 0.f}, no_draw, nullptr},
      {{5.f, 0.f}, no_draw, nullptr},  // the floor is on another layer
      {{5.f, 0.f}, PhysicsLayers::kAllLayers, "Floor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x);
    RaycastHit2D hit = world_.CircleCast(c.point, 0.2f, {0.f, 0.f}, 1.f, c.mask);
    Collider2D* overlap = world_.OverlapCircle(c.point, 0.2f, c.mask);
    if (c.expect == nullptr) {
      EXPECT_FALSE(hit);
      EXPECT_EQ(overlap, nullptr);
    } else {
      // Stops the test here on a miss, because the next line dereferences the collider.
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
      EXPECT_EQ(hit.fraction, 0.f);
      ASSERT_NE(overlap, nullptr);
      EXPECT_EQ(overlap->gameObject().name(), c.expect);
    }
  }
}

TEST_F(PhysicsQueriesTest, SweptCastFindsTheNearestHitOnTheMaskedLayers) {
  // From the left, through the zone to the floor.
  RaycastHit2D hit = world_.CircleCast({-3.f, 0.f}, 0.25f, {1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
  // The circle touches when its centre is one radius short of the left edge: -0.5 - 0.25 = -0.75,
  // which is 2.25 from the start at -3.
  EXPECT_NEAR(hit.distance, 2.25f, 0.02f);
  EXPECT_NEAR(hit.centroid.x, -0.75f, 0.02f);
  EXPECT_NEAR(hit.point.x, -0.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);

  hit =
      world_.CircleCast({-3.f, 0.f}, 0.25f, {1.f, 0.f}, 10.f, world_.layers().GetMask({"Ground"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
  // The mask skips the zone, so the centre stops at 4.5 - 0.25 = 4.25, a travel of 7.25.
  EXPECT_NEAR(hit.distance, 7.25f, 0.02f);

  EXPECT_FALSE(world_.CircleCast({-3.f, 0.f}, 0.25f, {1.f, 0.f}, 2.f));  // too short
  EXPECT_EQ(world_.CircleCastAll({-3.f, 0.f}, 0.25f, {1.f, 0.f}, 10.f).size(), 2u);

  RaycastHit2D ray = world_.Raycast({5.f, 3.f}, {0.f, -1.f}, 5.f);
  ASSERT_TRUE(ray);
  EXPECT_NEAR(ray.distance, 2.5f, 1e-3f);
  // A name with no layer adds no bit instead of spoiling the mask.
  EXPECT_EQ(world_.layers().GetMask({"NoDraw", "Missing"}), 1u << 10);
}

TEST_F(PhysicsQueriesTest, QueriesSeeObjectsMovedAndCreatedSinceTheLastStep) {
  no_draw_->transform().SetLocalPosition({0.f, 10.f, 0.f});
  EXPECT_EQ(world_.OverlapCircle({0.f, 0.f}, 0.2f), nullptr);
  EXPECT_NE(world_.OverlapCircle({0.f, 10.f}, 0.2f), nullptr);
  Box("Late", {20.f, 0.f}, {1.f, 1.f}, std::nullopt);
  EXPECT_NE(world_.OverlapCircle({20.f, 0.f}, 0.1f), nullptr);
  // Triggers are seen unless switched off.
  ground_->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  EXPECT_NE(world_.OverlapCircle({5.f, 0.f}, 0.1f), nullptr);
  // The collider stays as it was, so only this switch can turn the previous hit into a miss.
  world_.SetQueriesHitTriggers(false);
  EXPECT_EQ(world_.OverlapCircle({5.f, 0.f}, 0.1f), nullptr);
}

}  // namespace
}  // namespace engine::testing
