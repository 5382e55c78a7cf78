#include "engine/physics/edge_collider2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine::testing {
namespace {

class EdgeCollider2DTest : public PhysicsTest {
 protected:
  EdgeCollider2DTest() {
    world_.SetDebugDrawEnabled(true);
    line_->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kKinematic);
    edge_ = line_->AddComponent<EdgeCollider2D>();
    edge_->SetEdgeRadius(0.1f);
  }

  // Every fixture outline of the scene, in a fixed order.
  std::vector<std::tuple<float, float, float, float>> Outlines() {
    std::vector<std::tuple<float, float, float, float>> out;
    world_.DebugDraw(
        [&](const PhysicsWorld::DebugSegment& s) { out.emplace_back(s.a.x, s.a.y, s.b.x, s.b.y); });
    std::sort(out.begin(), out.end());
    return out;
  }

  GameObject* line_ = engine_.CreateObject("Line");
  EdgeCollider2D* edge_ = nullptr;
};

// A line drawn a point per step keeps its built segments and adds the new ones: the result
// must be exactly the line built in one go, including a lone first point (a circle until the
// second arrives) and a point too close to its predecessor to make a segment.
TEST_F(EdgeCollider2DTest, GrownPointByPointMatchesTheLineBuiltAtOnce) {
  const std::vector<Vec2> path = {{-3.f, 0.f},  {-2.f, 0.5f}, {-2.f, 0.505f}, {-1.f, 0.2f},
                                  {0.f, -0.3f}, {1.f, 0.1f},  {2.5f, 0.4f}};
  std::vector<Vec2> drawn;
  for (Vec2 p : path) {
    drawn.push_back(p);
    edge_->SetPoints(drawn);
    Steps(1);
  }
  EXPECT_TRUE(edge_->OverlapPoint({-2.5f, 0.25f}));  // the first segment survived the growth
  const auto grown = Outlines();
  auto* body = line_->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::kDynamic);  // mass is worked out at once, without a step
  const float grown_mass = body->mass();
  body->SetBodyType(RigidbodyType2D::kKinematic);

  edge_->SetPoints(path);  // the same points again: not an extension, a full rebuild
  Steps(1);
  EXPECT_EQ(Outlines(), grown);
  body->SetBodyType(RigidbodyType2D::kDynamic);
  EXPECT_NEAR(body->mass(), grown_mass, 1e-5f * grown_mass);
}

TEST_F(EdgeCollider2DTest, ChangedPointsOrAMovedLineRebuildEverything) {
  edge_->SetPoints({{-2.f, 0.f}, {0.f, 0.f}});
  Steps(1);
  // Not an extension: the first point moved.
  edge_->SetPoints({{-2.f, 3.f}, {0.f, 0.f}, {2.f, 0.f}});
  Steps(1);
  EXPECT_FALSE(edge_->OverlapPoint({-2.f, 0.f}));
  EXPECT_TRUE(edge_->OverlapPoint({-2.f, 3.f}));
  // An extension after the object moved: the old segments follow the object too.
  line_->transform().SetLocalPosition(Vec2{0.f, 5.f});
  edge_->SetPoints({{-2.f, 3.f}, {0.f, 0.f}, {2.f, 0.f}, {3.f, 0.f}});
  Steps(1);
  EXPECT_TRUE(edge_->OverlapPoint({-1.f, 6.5f}));
  EXPECT_FALSE(edge_->OverlapPoint({-1.f, 1.5f}));
  EXPECT_TRUE(edge_->OverlapPoint({2.5f, 5.f}));
}

}  // namespace
}  // namespace engine::testing
