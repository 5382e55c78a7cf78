#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "tests/engine/physics/physics_test_scene.h"
#include "tests/support/test_names.h"

namespace engine::testing {
namespace {

using PhysicsContactsTest = PhysicsTest;

// How the box resting on the survivor goes away.
enum class Leave {
  kDestroyObject,
  kDestroyCollider,
  kDestroyBody,
  kDisableCollider,
  kDeactivateObject,
  kDeactivateThenDestroy,
  kDestroyParentOfCollider,
};

struct LeaveCase {
  const char* name;
  Leave leave;
  bool trigger;  // the survivor is a trigger zone around the box rather than the ground
};

class ExitWhenTheOtherSideGoes : public PhysicsTest,
                                 public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(ExitWhenTheOtherSideGoes, SurvivorHearsExactlyOneExit) {
  const LeaveCase& param = GetParam();
  GameObject* ground = Ground();
  GameObject* survivor = ground;
  if (param.trigger) {
    survivor = Box("Zone", {0.f, 0.5f}, {3.f, 2.f}, std::nullopt);
    survivor->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  }
  auto* rec = survivor->AddComponent<ContactRecorder>();
  // The collider sits on a child of the body object for the parent case.
  GameObject* box = engine_.CreateObject("Box");
  box->transform().SetLocalPosition({0.f, 0.6f, 0.f});
  box->AddComponent<Rigidbody2D>();
  GameObject* shape = box;
  if (param.leave == Leave::kDestroyParentOfCollider) {
    shape = engine_.CreateObject("BoxShape", box);
  }
  shape->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
  Steps(30);
  ASSERT_EQ(param.trigger ? rec->trigger_enter : rec->enter, 1);
  ASSERT_EQ(world_.contactPairCount(), param.trigger ? 2 : 1);  // the box also rests on ground

  switch (param.leave) {
    case Leave::kDestroyObject:
    case Leave::kDestroyParentOfCollider:
      engine_.Destroy(box);
      break;
    case Leave::kDestroyCollider:
      engine_.Destroy(shape->GetComponent<BoxCollider2D>());
      break;
    case Leave::kDestroyBody:
      // The collider stays behind as static scenery, which never touches other scenery.
      engine_.Destroy(box->GetComponent<Rigidbody2D>());
      break;
    case Leave::kDisableCollider:
      shape->GetComponent<BoxCollider2D>()->SetEnabled(false);
      break;
    case Leave::kDeactivateObject:
      box->SetActive(false);
      break;
    case Leave::kDeactivateThenDestroy:
      box->SetActive(false);
      engine_.Destroy(box);
      break;
  }
  // Destroyed colliders tell the survivor as they go, at the end of the frame; the others
  // leave their contacts at the next step (after the frame for a destroyed body).
  Steps(2);
  EXPECT_EQ(param.trigger ? rec->trigger_exit : rec->exit, 1);
  // The departing side's name is still readable when the exit arrives (ASan guards the rest).
  EXPECT_EQ(rec->last_other, shape == box ? "Box" : "BoxShape");
  Steps(20);
  EXPECT_EQ(param.trigger ? rec->trigger_exit : rec->exit, 1);
  EXPECT_EQ(param.trigger ? rec->trigger_enter : rec->enter, 1);
  EXPECT_EQ(rec->enter + rec->exit + rec->trigger_enter + rec->trigger_exit, 2);
  EXPECT_EQ(world_.contactPairCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Leaves, ExitWhenTheOtherSideGoes,
    ::testing::Values(
        LeaveCase{"DestroyObject", Leave::kDestroyObject, false},
        LeaveCase{"DestroyObjectInTrigger", Leave::kDestroyObject, true},
        LeaveCase{"DestroyCollider", Leave::kDestroyCollider, false},
        LeaveCase{"DestroyColliderInTrigger", Leave::kDestroyCollider, true},
        LeaveCase{"DestroyBody", Leave::kDestroyBody, false},
        LeaveCase{"DestroyBodyInTrigger", Leave::kDestroyBody, true},
        LeaveCase{"DisableCollider", Leave::kDisableCollider, false},
        LeaveCase{"DeactivateObjectInTrigger", Leave::kDeactivateObject, true},
        LeaveCase{"DeactivateThenDestroy", Leave::kDeactivateThenDestroy, false},
        LeaveCase{"DeactivateThenDestroyInTrigger", Leave::kDeactivateThenDestroy, true},
        LeaveCase{"DestroyParentOfCollider", Leave::kDestroyParentOfCollider, false},
        LeaveCase{"DestroyParentOfColliderInTrigger", Leave::kDestroyParentOfCollider, true}),
    engine::testing::NameMember{});

TEST_F(PhysicsContactsTest, ExitOfADestroyedObjectNamesItsBodyAndLeavesTheSurvivorAlone) {
  GameObject* ground = Ground();
  auto* ground_rec = ground->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {0.f, 0.6f}, {0.5f, 0.5f});
  Steps(30);
  engine_.Destroy(box);
  Steps(1);
  ASSERT_EQ(ground_rec->exit, 1);
  EXPECT_TRUE(ground_rec->exit_named_a_body);
  // A box resting on the ground leaves without any speed of its own.
  EXPECT_NEAR(ground_rec->exit_relative_velocity.y, 0.f, 0.05f);
  EXPECT_EQ(world_.bodyCount(), 1);
}

// Destroys the object it sits on when told that something left.
class DestroyOnExit : public Component {
 public:
  void OnCollisionExit2D(const Collision2D&) override {
    ++exits;
    engine().Destroy(&gameObject());
  }
  int exits = 0;
};

TEST_F(PhysicsContactsTest, SurvivorMayDestroyItselfOnTheExitOfADestroyedObject) {
  GameObject* plate = Box("Plate", {0.f, 0.f}, {2.f, 0.2f}, std::nullopt);
  plate->AddComponent<DestroyOnExit>();
  Ref<GameObject> plate_handle = plate;
  GameObject* box = Box("Box", {0.f, 0.4f}, {0.5f, 0.5f});
  GameObject* other = Box("Other", {5.f, 0.4f}, {0.5f, 0.5f});
  Ground({5.f, -0.5f}, {2.f, 1.f});
  Steps(30);
  engine_.Destroy(box);
  Steps(3);
  EXPECT_FALSE(plate_handle);
  EXPECT_TRUE(other->activeInHierarchy());
  EXPECT_EQ(world_.contactPairCount(), 1);  // only the other box on its ground
}

TEST_F(PhysicsContactsTest, ComponentsAddedOrRemovedWhileTouchingAreHeardOrForgotten) {
  GameObject* ground = Ground();
  GameObject* box = Box("Box", {0.f, 0.6f}, {0.5f, 0.5f});
  Steps(30);  // touching, with nobody listening on either side

  auto* late = ground->AddComponent<ContactRecorder>();
  Steps(3);
  EXPECT_EQ(late->enter, 0);  // the contact began before it was there
  EXPECT_EQ(late->stay, 3);

  // A listener removed while touching is never called again (ASan would see it).
  auto* box_rec = box->AddComponent<ContactRecorder>();
  Steps(1);
  EXPECT_EQ(box_rec->stay, 1);
  engine_.Destroy(box_rec);
  Steps(3);
  EXPECT_EQ(late->stay, 7);

  // Nobody listens for a step, then someone does as the box is thrown off: the exit still
  // carries the velocity between the two.
  engine_.Destroy(late);
  Steps(2);
  auto* thrown = ground->AddComponent<ContactRecorder>();
  box->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 3.f});
  box->transform().SetLocalPosition({0.f, 5.f, 0.f});
  Steps(1);
  EXPECT_EQ(thrown->exit, 1);
  EXPECT_NEAR(thrown->exit_relative_velocity.y, 3.f, 0.5f);  // the box minus the ground
}

// Components that override one contact hook each hear exactly that one. The one that hears
// only collision exits still gets the velocity of the last stay, as a full listener does.
struct HookCounts {
  int calls = 0;
  Vec2 exit_velocity;
};
struct CollisionEnterOnly : Component {
  HookCounts n;
  void OnCollisionEnter2D(const Collision2D&) override { ++n.calls; }
};
struct CollisionStayOnly : Component {
  HookCounts n;
  void OnCollisionStay2D(const Collision2D&) override { ++n.calls; }
};
struct CollisionExitOnly : Component {
  HookCounts n;
  void OnCollisionExit2D(const Collision2D& c) override {
    ++n.calls;
    n.exit_velocity = c.relativeVelocity;
  }
};
struct TriggerStayOnly : Component {
  HookCounts n;
  void OnTriggerStay2D(Collider2D&) override { ++n.calls; }
};
struct TriggerExitOnly : Component {
  HookCounts n;
  void OnTriggerExit2D(Collider2D&) override { ++n.calls; }
};

TEST_F(PhysicsContactsTest, ComponentsHearTheContactHooksTheyOverride) {
  Ground();
  // Two boxes falling the same way onto the ground, one heard in full, one by single hooks.
  GameObject* full = Box("Full", {-3.f, 2.f}, {1.f, 1.f});
  auto* recorder = full->AddComponent<ContactRecorder>();
  GameObject* box = Box("Box", {3.f, 2.f}, {1.f, 1.f});
  auto& enter = box->AddComponent<CollisionEnterOnly>()->n;
  auto& stay = box->AddComponent<CollisionStayOnly>()->n;
  auto& exit = box->AddComponent<CollisionExitOnly>()->n;
  // A trigger zone the box rests in.
  GameObject* zone = Box("Zone", {3.f, 0.5f}, {3.f, 2.f}, std::nullopt);
  zone->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto& zone_stay = zone->AddComponent<TriggerStayOnly>()->n;
  auto& zone_exit = zone->AddComponent<TriggerExitOnly>()->n;

  Steps(60);
  EXPECT_EQ(enter.calls, 1);
  EXPECT_EQ(stay.calls, recorder->stay);
  EXPECT_GT(stay.calls, 20);
  EXPECT_EQ(exit.calls, 0);
  EXPECT_GT(zone_stay.calls, 50);
  EXPECT_EQ(zone_exit.calls, 0);

  // Thrown off: the exit reports the last stay's velocity (the box at rest), not the throw.
  for (GameObject* o : {full, box}) {
    o->GetComponent<Rigidbody2D>()->SetVelocity({0.f, 3.f});
    o->transform().SetLocalPosition({o->transform().localPosition().x, 9.f, 0.f});
  }
  Steps(1);
  EXPECT_EQ(exit.calls, 1);
  EXPECT_EQ(zone_exit.calls, 1);
  EXPECT_NEAR(exit.exit_velocity.x, recorder->exit_relative_velocity.x, 1e-4f);
  EXPECT_NEAR(exit.exit_velocity.y, recorder->exit_relative_velocity.y, 1e-4f);
  EXPECT_LT(std::fabs(exit.exit_velocity.y), 0.5f);
}

// Counts into storage that outlives the engine.
class ExitCounter : public Component {
 public:
  explicit ExitCounter(int* exits) : exits_(exits) {}
  void OnCollisionExit2D(const Collision2D&) override { ++*exits_; }
  void OnTriggerExit2D(Collider2D&) override { ++*exits_; }

 private:
  int* exits_;
};

TEST(PhysicsShutdownTest, TearingTheEngineDownSendsNoExits) {
  int exits = 0;
  {
    ManualClock clock;
    Engine engine(clock);
    engine.AddService(std::make_unique<PhysicsWorld>());
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform().SetLocalPosition({0.f, -0.5f, 0.f});
    ground->AddComponent<BoxCollider2D>()->SetSize({20.f, 1.f});
    ground->AddComponent<ExitCounter>(&exits);
    for (float x : {-2.f, 2.f}) {
      GameObject* box = engine.CreateObject("Box");
      box->transform().SetLocalPosition({x, 0.6f, 0.f});
      box->AddComponent<Rigidbody2D>();
      box->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
      box->AddComponent<ExitCounter>(&exits);
    }
    for (int i = 0; i < 30; ++i) {
      clock.Advance(0.02);
      engine.Frame(0.02);
    }
    ASSERT_EQ(engine.service<PhysicsWorld>()->contactPairCount(), 2);
  }
  EXPECT_EQ(exits, 0);
}

}  // namespace
}  // namespace engine::testing
