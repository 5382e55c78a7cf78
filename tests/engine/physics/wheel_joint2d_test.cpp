#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine::testing {
namespace {

class WheelJointTest : public PhysicsTest {
 protected:
  // A 15° ramp rising to the right from x = 0, on flat ground.
  void BuildSlope() {
    GameObject* slope = engine_.CreateObject("Slope");
    const float rise = 20.f * std::tan(15.f * kDegToRad);
    slope->AddComponent<PolygonCollider2D>()->SetPoints(
        {{-10.f, -1.f}, {20.f, -1.f}, {20.f, rise}, {0.f, 0.f}, {-10.f, 0.f}});
  }

  // Body box with two wheels on sprung axles, as a car prefab has it.
  GameObject* BuildCar(Vec2 at) {
    GameObject* car = engine_.CreateObject("Car");
    car->transform().SetLocalPosition(at);
    car->AddComponent<Rigidbody2D>();
    car->AddComponent<BoxCollider2D>()->SetSize({1.6f, 0.4f});
    for (float x : {-0.6f, 0.6f}) {
      GameObject* wheel = engine_.CreateObject(x < 0.f ? "BackWheel" : "FrontWheel", car);
      wheel->transform().SetLocalPosition({x, -0.35f, 0.f});
      auto* rb = wheel->AddComponent<Rigidbody2D>();
      rb->SetMass(0.5f);
      auto* c = wheel->AddComponent<CircleCollider2D>();
      c->SetRadius(0.25f);
      c->SetFriction(1.f);
      auto* joint = car->AddComponent<WheelJoint2D>();
      joint->SetConnectedBody(rb);
      joint->SetAnchor({x, -0.35f});
      joint->SetSuspensionFrequency(5.f);
      joints_.push_back(joint);
    }
    return car;
  }

  void Drive(float speed, float torque) {
    for (WheelJoint2D* j : joints_) j->SetMotor({speed, torque});
  }

  std::vector<WheelJoint2D*> joints_;
};

TEST_F(WheelJointTest, MotorClimbsTheSlopeAndTheCarStopsOrRollsBackWithoutIt) {
  BuildSlope();
  GameObject* car = BuildCar({-2.f, 0.6f});
  Steps(25);  // settle on the flat
  const float start = car->transform().position().x;

  Drive(-720.f, 40.f);  // negative: clockwise wheels roll the car towards +x
  Steps(150);
  const float climbed = car->transform().position().x;
  EXPECT_GT(climbed - start, 5.f);
  EXPECT_GT(car->transform().position().y, 1.f);  // well up the ramp
  EXPECT_LT(std::fabs(car->transform().eulerZ() - 15.f), 5.f);
  EXPECT_LT(joints_[0]->jointSpeed(), -300.f);

  // Motor off: it coasts a little, then stops or rolls back; far less progress than driving.
  for (WheelJoint2D* j : joints_) j->SetUseMotor(false);
  Steps(150);
  EXPECT_LT(car->transform().position().x - climbed, 0.5f * (climbed - start));
  EXPECT_LT(car->GetComponent<Rigidbody2D>()->velocity().x, 0.1f);

  // Braking (zero speed, strong torque) locks the wheels: it creeps at most.
  Drive(0.f, 200.f);
  Steps(20);
  const float held = car->transform().position().x;
  Steps(50);
  EXPECT_NEAR(car->transform().position().x, held, 0.5f);
  EXPECT_EQ(std::round(joints_[0]->jointSpeed()), 0.f);
}

TEST_F(WheelJointTest, StaticCarWaitsThenDrivesWhenMadeDynamic) {
  Ground();
  GameObject* car = BuildCar({0.f, 0.6f});
  auto* body = car->GetComponent<Rigidbody2D>();
  body->SetBodyType(RigidbodyType2D::kStatic);
  Drive(-720.f, 40.f);
  Steps(30);
  EXPECT_FLOAT_EQ(car->transform().position().x, 0.f);
  body->SetBodyType(RigidbodyType2D::kDynamic);
  Steps(60);
  EXPECT_GT(car->transform().position().x, 2.f);
  // The wheels follow the body as children in the scene tree.
  GameObject* wheel = car->FindChild("FrontWheel");
  EXPECT_NEAR(wheel->transform().position().x - car->transform().position().x, 0.6f, 0.1f);
}

TEST_F(WheelJointTest, DestroyingAWheelBodyDropsItsJointSafely) {
  Ground();
  GameObject* car = BuildCar({0.f, 0.6f});
  Drive(-720.f, 40.f);
  Steps(10);
  engine_.Destroy(car->FindChild("FrontWheel"));
  Steps(30);
  joints_[1]->SetMotorSpeed(100.f);  // no joint left to push to: ignored
  EXPECT_EQ(joints_[1]->jointSpeed(), 0.f);
  engine_.Destroy(car);
  Steps(5);
  EXPECT_EQ(world_.bodyCount(), 1);  // the ground
}

}  // namespace
}  // namespace engine::testing
