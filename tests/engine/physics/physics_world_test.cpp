#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/edge_collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::testing {
namespace {

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, FallingBoxEntersOnceStaysWhileRestingAndExitsWhenLifted) {
  GameObject* ground = Ground();
  auto* ground_rec = ground->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0.f, 2.f}, {1.f, 1.f});
  auto* rec = box->AddComponent<ContactRecorder>();

  Steps(60);  // falls 1.5 m and comes to rest
  EXPECT_EQ(rec->enter, 1);
  EXPECT_EQ(ground_rec->enter, 1);
  EXPECT_EQ(rec->last_other, "Ground");
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  // The box landed moving down: the ground, seen from the box, comes up at it; the normal
  // points from the ground to the box.
  EXPECT_GT(rec->enter_relative_velocity.y, 1.f);
  EXPECT_NEAR(rec->enter_normal.y, 1.f, 1e-3f);
  EXPECT_LT(ground_rec->enter_relative_velocity.y, -1.f);

  const int stays = rec->stay;
  EXPECT_GT(stays, 20);
  Steps(10);
  EXPECT_EQ(rec->stay, stays + 10);  // once per fixed step while touching, asleep or not
  EXPECT_EQ(ground_rec->stay, rec->stay);
  EXPECT_EQ(rec->exit, 0);

  // Lifted by game code: the transform change teleports the body before the next step.
  box->transform().SetLocalPosition({0.f, 5.f, 0.f});
  Steps(1);
  EXPECT_EQ(rec->exit, 1);
  EXPECT_EQ(ground_rec->exit, 1);
  EXPECT_EQ(rec->trigger_enter + rec->trigger_exit, 0);
}

TEST_F(PhysicsWorldTest, TriggerSendsTriggerEventsAndDoesNotBlock) {
  GameObject* zone = Box("Zone", {0.f, 0.f}, {2.f, 1.f}, std::nullopt);
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* zone_rec = zone->AddComponent<ContactRecorder>();
  GameObject* ball = engine_.CreateObject("Ball");
  ball->transform().SetLocalPosition({0.f, 1.f, 0.f});
  ball->AddComponent<Rigidbody2D>()->SetGravityScale(0.f);
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  auto* ball_rec = ball->AddComponent<ContactRecorder>();
  ball->GetComponent<Rigidbody2D>()->SetVelocity({0.f, -2.f});

  Steps(60);  // passes through the 1 m zone in about half a second
  EXPECT_LT(ball->transform().position().y, -1.f);
  for (ContactRecorder* r : {zone_rec, ball_rec}) {
    EXPECT_EQ(r->trigger_enter, 1);
    EXPECT_GT(r->trigger_stay, 5);
    EXPECT_EQ(r->trigger_exit, 1);
    EXPECT_EQ(r->enter + r->stay + r->exit, 0);
  }
  EXPECT_EQ(zone_rec->last_other, "Ball");
}

TEST_F(PhysicsWorldTest, EventsReachTheBodyObjectOfAChildCollider) {
  Ground();
  GameObject* car = engine_.CreateObject("Car");
  car->transform().SetLocalPosition({0.f, 1.f, 0.f});
  car->AddComponent<Rigidbody2D>();
  auto* car_rec = car->AddComponent<ContactRecorder>();
  GameObject* part = engine_.CreateObject("Part", car);
  part->transform().SetLocalPosition({0.f, -0.2f, 0.f});
  part->AddComponent<BoxCollider2D>()->SetSize({1.f, 0.4f});
  auto* part_rec = part->AddComponent<ContactRecorder>();

  Steps(50);
  EXPECT_EQ(part_rec->enter, 1);
  EXPECT_EQ(car_rec->enter, 1);
  EXPECT_EQ(part->GetComponent<BoxCollider2D>()->attachedRigidbody(),
            car->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(part->transform().position().y, 0.2f, 0.03f);
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollidePassThroughEachOther) {
  world_.layers().SetLayerName(8, "Line");
  world_.layers().SetLayerName(9, "Ghost");
  GameObject* ground = Ground();
  ground->set_layer(8);
  GameObject* ghost = Box("Ghost", {0.f, 1.f}, {0.5f, 0.5f});
  ghost->set_layer(9);
  auto* rec = ghost->AddComponent<ContactRecorder>();
  world_.SetLayerCollision("Line", "Ghost", false);
  EXPECT_FALSE(world_.layers().GetLayerCollision(9, 8));

  Steps(40);
  EXPECT_LT(ghost->transform().position().y, -1.f);
  EXPECT_EQ(rec->enter + rec->trigger_enter, 0);

  // Moving an object to a colliding layer takes effect on the next step.
  GameObject* other = Box("Other", {3.f, 1.f}, {0.5f, 0.5f});
  other->set_layer(9);
  Steps(5);
  other->set_layer(0);
  Steps(40);
  EXPECT_NEAR(other->transform().position().y, 0.25f, 0.03f);
}

TEST_F(PhysicsWorldTest, StaticBodySwitchedToDynamicFallsAndBack) {
  GameObject* spike = Box("Spike", {0.f, 5.f}, {0.5f, 0.5f}, RigidbodyType2D::kStatic);
  auto* rb = spike->GetComponent<Rigidbody2D>();
  Steps(20);
  EXPECT_FLOAT_EQ(spike->transform().position().y, 5.f);

  rb->SetBodyType(RigidbodyType2D::kDynamic);
  Steps(20);
  const float y = spike->transform().position().y;
  EXPECT_LT(y, 4.5f);
  EXPECT_LT(rb->velocity().y, -2.f);

  rb->SetBodyType(RigidbodyType2D::kStatic);
  Steps(10);
  EXPECT_FLOAT_EQ(spike->transform().position().y, y);
  EXPECT_EQ(rb->velocity().y, 0.f);
}

TEST_F(PhysicsWorldTest, ObjectMovedBeforeItsFirstStepCollidesWhereItWasMoved) {
  Ground();
  // Spawn far away, then move into place before any step: the collider must follow the body
  // once, not be shifted twice.
  GameObject* box = Box("Box", {40.f, 40.f}, {1.f, 1.f}, RigidbodyType2D::kDynamic);
  box->transform().SetPosition({2.f, 1.f});
  Steps(100);
  EXPECT_NEAR(box->transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.05f);  // resting on the ground
}

// A body's pose is pushed again only when something up its transform chain was written: every
// level, past the first few kept in place, and a move to another parent.
TEST_F(PhysicsWorldTest, BodiesFollowAWriteAnywhereUpTheirTransformChain) {
  struct Case {
    const char* what;
    std::function<void(GameObject& top, GameObject& body_object, GameObject& elsewhere)> move;
    Vec2 expect;
  } cases[] = {
      {"top of a five-level chain moved",
       [](GameObject& top, GameObject&, GameObject&) {
         top.transform().SetLocalPosition({0.f, 10.f, 0.f});
       },
       {2.f, 10.f}},
      {"top turned",
       [](GameObject& top, GameObject&, GameObject&) { top.transform().SetLocalEulerZ(90.f); },
       {0.f, 2.f}},
      {"moved under an offset parent, keeping its local pose",
       [](GameObject&, GameObject& body_object, GameObject& elsewhere) {
         body_object.SetParent(&elsewhere, /*world_position_stays=*/false);
       },
       {30.f, 0.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* top = engine_.CreateObject("top");
    GameObject* parent = top;
    for (const char* name : {"l1", "l2", "l3"}) parent = engine_.CreateObject(name, parent);
    top->child(0)->transform().SetLocalPosition({2.f, 0.f, 0.f});
    GameObject* elsewhere = engine_.CreateObject("elsewhere");
    elsewhere->transform().SetLocalPosition({30.f, 0.f, 0.f});
    // Kinematic, so the only thing that moves it is its transform.
    GameObject* body_object = engine_.CreateObject("body", parent);
    body_object->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kKinematic);
    body_object->AddComponent<BoxCollider2D>()->SetSize({1.f, 1.f});
    Steps(2);
    ASSERT_NE(world_.OverlapCircle({2.f, 0.f}, 0.1f), nullptr);
    c.move(*top, *body_object, *elsewhere);
    Steps(1);
    EXPECT_NEAR(body_object->transform().position().x, c.expect.x, 1e-4f);
    EXPECT_NEAR(body_object->transform().position().y, c.expect.y, 1e-4f);
    Collider2D* found = world_.OverlapCircle(c.expect, 0.1f);
    EXPECT_TRUE(found != nullptr && &found->gameObject() == body_object);
    engine_.Destroy(top);
    engine_.Destroy(elsewhere);
    Steps(1);
  }
}

// Bodies under moving bodies (wheels under a car): after every step each transform stands
// where its body was simulated, whatever game code did to the chain above between steps.
TEST_F(PhysicsWorldTest, ChildBodiesFollowTheirSimulationUnderMovingParents) {
  struct Case {
    const char* what;
    std::function<void(GameObject& top, GameObject& car, GameObject& wheel, GameObject& other)>
        disturb;
  } cases[] = {
      {"nothing",
       [](GameObject&, GameObject&, GameObject&, GameObject&) {
       }},
      {"top moved",
       [](GameObject& top, GameObject&, GameObject&, GameObject&) {
         top.transform().SetLocalPosition({1.f, 2.f, 0.f});
       }},
      {"top turned and scaled",
       [](GameObject& top, GameObject&, GameObject&, GameObject&) {
         top.transform().SetLocalEulerZ(40.f);
         top.transform().SetLocalScale({2.f, 2.f, 1.f});
       }},
      {"car moved by hand",
       [](GameObject&, GameObject& car, GameObject&, GameObject&) {
         car.transform().SetLocalPosition({-3.f, 1.f, 0.f});
       }},
      {"wheel moved to the other car, keeping its local pose",
       [](GameObject&, GameObject&, GameObject& wheel, GameObject& other) {
         wheel.SetParent(&other, /*world_position_stays=*/false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world_.SetGravity({0.f, 0.f});
    GameObject* top = engine_.CreateObject("top");
    top->transform().SetLocalEulerZ(15.f);
    auto add_body = [&](const char* name, GameObject* parent, Vec2 at, float spin) {
      GameObject* o = engine_.CreateObject(name, parent);
      o->transform().SetLocalPosition(at);
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetVelocity({0.5f, -0.25f});
      rb->SetAngularVelocity(spin);
      o->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
      return o;
    };
    GameObject* car = add_body("car", top, {0.f, 0.f}, 90.f);
    GameObject* other = add_body("other car", top, {10.f, 0.f}, -45.f);
    GameObject* wheel = add_body("wheel", car, {2.f, 0.f}, 30.f);
    Steps(3);
    c.disturb(*top, *car, *wheel, *other);
    for (int step = 0; step < 4; ++step) {
      Steps(1);
      for (GameObject* o : {car, other, wheel}) {
        SCOPED_TRACE(o->name());
        const auto* rb = o->GetComponent<Rigidbody2D>();
        EXPECT_NEAR(o->transform().position().x, rb->position().x, 1e-4f);
        EXPECT_NEAR(o->transform().position().y, rb->position().y, 1e-4f);
        EXPECT_NEAR(std::remainder(o->transform().eulerZ() - rb->rotation(), 360.f), 0.f, 1e-3f);
      }
    }
    engine_.Destroy(top);
    Steps(1);
  }
}

TEST_F(PhysicsWorldTest, FrozenRotationKeepsAngleUnderOffCentreHits) {
  for (bool freeze : {true, false}) {
    GameObject* bar = Box(freeze ? "Frozen" : "Free", {freeze ? 0.f : 10.f, 0.f}, {2.f, 0.2f});
    auto* rb = bar->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    rb->SetFreezeRotation(freeze);
    rb->AddTorque(50.f, ForceMode2D::kImpulse);
    rb->AddForceAtPosition({0.f, 20.f}, bar->transform().TransformPoint({1.f, 0.f}),
                           ForceMode2D::kImpulse);
    Steps(10);
    if (freeze) {
      EXPECT_FLOAT_EQ(bar->transform().eulerZ(), 0.f);
      EXPECT_GT(bar->transform().position().y, 1.f);  // the push still moves it
    } else {
      EXPECT_GT(std::fabs(bar->transform().eulerZ()), 10.f);
    }
  }
}

// Destroys its own object the first time it touches anything.
class SelfDestruct : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override { engine().Destroy(&gameObject()); }
};

TEST_F(PhysicsWorldTest, HandlerDestroyingItsOwnObjectIsSafe) {
  GameObject* ground = Ground();
  auto* ground_rec = ground->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0.f, 1.f}, {0.5f, 0.5f});
  box->AddComponent<SelfDestruct>();
  auto* box_rec = box->AddComponent<ContactRecorder>();  // after the destroyer: still told
  Ref<GameObject> handle = box;
  Ref<Rigidbody2D> body = box->GetComponent<Rigidbody2D>();

  // Several fixed steps per frame: the doomed object lives on until the frame ends.
  for (int i = 0; i < 30 && handle; ++i) RunFrames(1, 0.1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(body);
  EXPECT_EQ(ground_rec->enter, 1);
  Steps(20);
  // The ground hears of it leaving exactly once, then no more.
  EXPECT_EQ(ground_rec->exit, 1);
  EXPECT_EQ(ground_rec->last_other, "Box");
  EXPECT_EQ(world_.contactPairCount(), 0);
  (void)box_rec;
}

// Turns its collider into a disabled trigger and its body static on first contact.
class StopOnHit : public Component {
 public:
  void OnCollisionEnter2D(const Collision2D&) override {
    auto* col = GetComponent<BoxCollider2D>();
    col->SetIsTrigger(true);
    col->SetEnabled(false);
    gameObject().GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kStatic);
  }

 private:
  template <class T>
  T* GetComponent() const {
    return gameObject().GetComponent<T>();
  }
};

TEST_F(PhysicsWorldTest, HandlerDisablingItsColliderGetsExitOnNextStep) {
  GameObject* ground = Ground();
  auto* ground_rec = ground->AddComponent<ContactRecorder>();
  GameObject* car = Box("Car", {0.f, 1.f}, {0.5f, 0.5f});
  car->AddComponent<StopOnHit>();
  Steps(40);
  EXPECT_EQ(ground_rec->enter, 1);
  EXPECT_EQ(ground_rec->exit, 1);
  EXPECT_EQ(world_.contactPairCount(), 0);
  const float y = car->transform().position().y;
  Steps(10);
  EXPECT_FLOAT_EQ(car->transform().position().y, y);
}

TEST_F(PhysicsWorldTest, DeactivatedObjectLeavesContactsAndComesBack) {
  GameObject* ground = Ground();
  auto* ground_rec = ground->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0.f, 0.6f}, {0.5f, 0.5f});
  Steps(30);
  EXPECT_EQ(ground_rec->enter, 1);
  box->SetActive(false);
  Steps(2);
  EXPECT_EQ(ground_rec->exit, 1);
  EXPECT_EQ(world_.bodyCount(), 1);  // only the ground
  box->SetActive(true);
  Steps(5);
  EXPECT_EQ(ground_rec->enter, 2);
}

TEST_F(PhysicsWorldTest, ThickEdgeLineRestsOnEdgeGroundAndOnBoxes) {
  // A drawn line: a capsule chain with per-point circles, all on one dynamic body.
  GameObject* floor = engine_.CreateObject("Floor");
  floor->AddComponent<EdgeCollider2D>()->SetPoints({{-10.f, 0.f}, {10.f, 0.f}});
  GameObject* line = engine_.CreateObject("Line");
  line->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kKinematic);
  auto* edge = line->AddComponent<EdgeCollider2D>();
  edge->SetEdgeRadius(0.1f);
  std::vector<Vec2> points;
  for (int i = 0; i <= 20; ++i) {
    points.push_back(
        {-1.f + 0.1f * static_cast<float>(i), 2.f + 0.02f * static_cast<float>(i % 3)});
  }
  edge->SetPoints(points);
  for (Vec2 p : points) {
    auto* c = line->AddComponent<CircleCollider2D>();
    c->SetRadius(0.1f);
    c->SetOffset(p);
  }
  Steps(10);
  EXPECT_FLOAT_EQ(line->transform().position().y, 0.f);  // kinematic: waits
  line->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::kDynamic);
  Steps(100);
  // Lowest point 2.0 minus its radius now sits on the floor.
  EXPECT_NEAR(line->transform().position().y, -1.9f, 0.05f);

  // A box dropped on the line stops on it, radius included.
  GameObject* box = Box("Box", {0.f, 1.f}, {0.4f, 0.4f});
  Steps(100);
  EXPECT_GT(box->transform().position().y, line->transform().position().y + 2.f);
}

TEST_F(PhysicsWorldTest, ConcavePolygonIsSplitAndCollides) {
  // A U-shaped cup holds a ball inside its notch.
  GameObject* cup = engine_.CreateObject("Cup");
  cup->AddComponent<PolygonCollider2D>()->SetPoints({{-2.f, 0.f},
                                                     {2.f, 0.f},
                                                     {2.f, 2.f},
                                                     {1.f, 2.f},
                                                     {1.f, 1.f},
                                                     {-1.f, 1.f},
                                                     {-1.f, 2.f},
                                                     {-2.f, 2.f}});
  GameObject* ball = engine_.CreateObject("Ball");
  ball->transform().SetLocalPosition({0.f, 3.f, 0.f});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  Steps(100);
  EXPECT_NEAR(ball->transform().position().y, 1.3f, 0.03f);
}

TEST_F(PhysicsWorldTest, DebugDrawEmitsOutlinesOnlyWhenEnabled) {
  Ground();
  Box("Box", {0.f, 2.f}, {1.f, 1.f});
  int segments = 0;
  auto count = [&](const PhysicsWorld::DebugSegment&) {
    ++segments;
  };
  world_.DebugDraw(count);
  EXPECT_EQ(segments, 0);
  world_.SetDebugDrawEnabled(true);
  Steps(1);
  world_.DebugDraw(count);
  EXPECT_EQ(segments, 8);  // two boxes
}

// A pile of boxes tumbling onto a slanted plank: the order contacts are solved in decides
// where each one ends.
std::vector<GameObject*> BuildPile(Engine& engine) {
  GameObject* plank = engine.CreateObject("Plank");
  plank->transform().SetLocalEulerZ(12.f);
  plank->AddComponent<BoxCollider2D>()->SetSize({12.f, 0.5f});
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 12; ++i) {
    GameObject* box = engine.CreateObject("Box " + std::to_string(i));
    const int column = i % 6;
    const int row = i / 6;
    box->transform().SetLocalPosition(
        {-3.f + 0.45f * static_cast<float>(column), 1.f + 0.9f * static_cast<float>(row)});
    box->AddComponent<Rigidbody2D>();
    box->AddComponent<BoxCollider2D>()->SetSize({0.4f, 0.4f});
    boxes.push_back(box);
  }
  return boxes;
}

class PileRun : public PhysicsTest {
 public:
  void TestBody() override {}

  // Where the pile's boxes are after it settles, optionally on a world that something else
  // played in first and then left.
  std::vector<Vec3> Settle(bool after_other_play) {
    if (after_other_play) {
      BuildPile(engine_);
      Steps(40);
      for (const auto& root : engine_.roots()) engine_.Destroy(root.get());
      Steps(1);
    }
    const std::vector<GameObject*> boxes = BuildPile(engine_);
    Steps(150);
    std::vector<Vec3> poses;
    for (GameObject* box : boxes) {
      const Vec3 p = box->transform().position();
      poses.push_back({p.x, p.y, box->transform().eulerZ()});
    }
    return poses;
  }
};

TEST(PhysicsWorldRenewal, WhatComesAfterAnEmptiedWorldPlaysAsInAFreshOne) {
  const std::vector<Vec3> fresh = PileRun().Settle(false);
  const std::vector<Vec3> after = PileRun().Settle(true);
  ASSERT_EQ(fresh.size(), after.size());
  for (std::size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_EQ(fresh[i].x, after[i].x) << "box " << i;
    EXPECT_EQ(fresh[i].y, after[i].y) << "box " << i;
    EXPECT_EQ(fresh[i].z, after[i].z) << "box " << i;
  }
}

}  // namespace
}  // namespace engine::testing
