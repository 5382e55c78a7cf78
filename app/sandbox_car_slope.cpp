#include <cmath>

#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/prefab/engine_components.h"
#include "engine/render/sprite_renderer.h"

namespace inkway {
namespace {

constexpr float kGroundTop = -2.f;
constexpr float kSlopeDegrees = 15.f;
constexpr float kWheelRadius = 0.22f;  // the wheel picture's radius
constexpr float kAxleX = 0.45f;
constexpr float kAxleY = -0.28f;
// Negative: clockwise wheels roll a car that faces +x forwards.
constexpr float kMotorSpeed = -720.f;
constexpr float kMotorTorque = 40.f;

engine::GameObject* BuildCar(engine::Engine& engine, engine::Vec2 at) {
  engine::GameObject* car = engine.CreateObject("Car");
  car->transform().SetLocalPosition(at);
  car->AddComponent<engine::Rigidbody2D>();
  const engine::Sprite body_art = engine::ArtSprite(engine, "car_red");
  car->AddComponent<engine::BoxCollider2D>()->SetSize({body_art.size.x * 0.9f, 0.35f});
  auto* body_sprite = car->AddComponent<engine::SpriteRenderer>();
  body_sprite->SetSprite(body_art);
  body_sprite->SetSortingOrder(1);

  const engine::Sprite wheel_art = engine::ArtSprite(engine, "wheel");
  for (float x : {-kAxleX, kAxleX}) {
    engine::GameObject* wheel = engine.CreateObject(x < 0.f ? "BackWheel" : "FrontWheel", car);
    wheel->transform().SetLocalPosition(engine::Vec2{x, kAxleY});
    auto* rb = wheel->AddComponent<engine::Rigidbody2D>();
    rb->SetMass(0.5f);
    auto* circle = wheel->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(kWheelRadius);
    circle->SetFriction(1.f);
    auto* sprite = wheel->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(wheel_art);
    sprite->SetSortingOrder(2);

    auto* joint = car->AddComponent<engine::WheelJoint2D>();
    joint->SetConnectedBody(rb);
    joint->SetAnchor({x, kAxleY});
    joint->SetSuspensionFrequency(5.f);
    joint->SetMotor({kMotorSpeed, kMotorTorque});
  }
  return car;
}

}  // namespace

// A car with a sprite body and two motor-driven wheels on sprung axles drives along flat ground
// and up a 15° slope; the camera follows it.
void BuildCarSlopeSandbox(engine::Engine& engine) {
  EnsureSandboxServices(engine);
  const engine::Color earth{0.47f, 0.36f, 0.25f, 1.f};
  const engine::Color grass{0.36f, 0.62f, 0.3f, 1.f};
  // Flat ground ends at x = 0 under the foot of the ramp.
  const engine::Vec2 ground_size{24.f, 3.f};
  CreateStaticBox(engine, "Ground",
                  {0.5f - ground_size.x * 0.5f, kGroundTop - ground_size.y * 0.5f}, ground_size,
                  0.f, grass);
  // The ramp: a long box turned about its centre so its top-left corner sits at (0, top).
  const engine::Vec2 half{12.f, 4.f};
  const float a = kSlopeDegrees * engine::kDegToRad;
  const engine::Vec2 corner{-half.x * std::cos(a) - half.y * std::sin(a),
                            -half.x * std::sin(a) + half.y * std::cos(a)};
  CreateStaticBox(engine, "Slope", engine::Vec2{0.f, kGroundTop} - corner, half * 2.f,
                  kSlopeDegrees, earth);

  engine::GameObject* car = BuildCar(engine, {-2.f, kGroundTop + kWheelRadius - kAxleY + 0.05f});
  auto* follow = engine.CreateObject("Camera")->AddComponent<CameraFollow>();
  follow->target = car;
  follow->offset = {1.f, 1.5f};
}

}  // namespace inkway
