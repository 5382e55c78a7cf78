// The engine's physics step against the bare simulation step of the same scene: a drawn line
// (40 points: capsule chain plus per-point circles), three cars with two motorised wheels each,
// and 40 static pieces (floor tiles and two walls the cars push against, so the scene stays
// busy and nothing drives off).

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/time/clock.h"

namespace {

using engine::Vec2;

constexpr int kTiles = 38;
constexpr float kTileWidth = 1.f;
constexpr float kLineRadius = 0.1f;
constexpr int kLinePoints = 40;
constexpr float kWheelOffset = 0.6f;
constexpr float kMotorSpeedDeg = -720.f;
constexpr float kMotorTorque = 40.f;

struct StaticPiece {
  Vec2 centre;
  Vec2 size;
};

std::vector<StaticPiece> StaticPieces() {
  std::vector<StaticPiece> pieces;
  for (int i = 0; i < kTiles; ++i) {
    pieces.push_back(
        {{-kTiles * kTileWidth * 0.5f + (i + 0.5f) * kTileWidth, -0.5f}, {kTileWidth, 1.f}});
  }
  pieces.push_back({{-kTiles * 0.5f - 0.5f, 2.f}, {1.f, 4.f}});
  pieces.push_back({{kTiles * 0.5f + 0.5f, 2.f}, {1.f, 4.f}});
  return pieces;
}

std::vector<Vec2> LinePoints() {
  std::vector<Vec2> points;
  for (int i = 0; i < kLinePoints; ++i) {
    points.push_back({-12.f + 0.15f * i, 0.3f + 0.05f * std::sin(0.5f * i)});
  }
  return points;
}

constexpr float kCarX[] = {2.f, 6.f, 10.f};

// ---- Engine scene -------------------------------------------------------------------------

struct EngineScene {
  engine::ManualClock clock;
  engine::Engine engine{clock};
  engine::PhysicsWorld* world = nullptr;

  EngineScene() {
    world = &engine.AddService(std::make_unique<engine::PhysicsWorld>());
    for (const StaticPiece& p : StaticPieces()) {
      engine::GameObject* o = engine.CreateObject("Piece");
      o->transform().SetLocalPosition(p.centre);
      o->AddComponent<engine::BoxCollider2D>()->SetSize(p.size);
    }
    engine::GameObject* line = engine.CreateObject("Line");
    line->AddComponent<engine::Rigidbody2D>();
    auto* edge = line->AddComponent<engine::EdgeCollider2D>();
    edge->SetEdgeRadius(kLineRadius);
    edge->SetPoints(LinePoints());
    for (Vec2 p : LinePoints()) {
      auto* c = line->AddComponent<engine::CircleCollider2D>();
      c->SetRadius(kLineRadius);
      c->SetOffset(p);
    }
    for (float x : kCarX) {
      engine::GameObject* car = engine.CreateObject("Car");
      car->transform().SetLocalPosition({x, 0.6f});
      car->AddComponent<engine::Rigidbody2D>();
      car->AddComponent<engine::BoxCollider2D>()->SetSize({1.6f, 0.4f});
      for (float dx : {-kWheelOffset, kWheelOffset}) {
        engine::GameObject* wheel = engine.CreateObject("Wheel", car);
        wheel->transform().SetLocalPosition({dx, -0.35f});
        auto* rb = wheel->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(0.5f);
        auto* c = wheel->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetFriction(1.f);
        auto* joint = car->AddComponent<engine::WheelJoint2D>();
        joint->SetConnectedBody(rb);
        joint->SetAnchor({dx, -0.35f});
        joint->SetSuspensionFrequency(5.f);
        joint->SetMotor({kMotorSpeedDeg, kMotorTorque});
      }
    }
  }

  void Frame() {
    clock.Advance(0.02);
    engine.Frame(0.02);
  }
};

// ---- The same scene built on the simulation library directly ------------------------------

struct RawScene {
  b2World world{b2Vec2(0.f, -9.81f)};

  static void SetMass(b2Body* body, float mass) {
    b2MassData data;
    body->GetMassData(&data);
    const float k = mass / data.mass;
    data.mass = mass;
    data.I *= k;
    body->SetMassData(&data);
  }

  RawScene() {
    for (const StaticPiece& p : StaticPieces()) {
      b2BodyDef def;
      def.position.Set(p.centre.x, p.centre.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(p.size.x * 0.5f, p.size.y * 0.5f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      body->CreateFixture(&fd);
    }
    b2BodyDef line_def;
    line_def.type = b2_dynamicBody;
    b2Body* line = world.CreateBody(&line_def);
    const std::vector<Vec2> points = LinePoints();
    b2FixtureDef fd;
    fd.density = 1.f;
    fd.friction = 0.4f;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const Vec2 a = points[i - 1];
      const Vec2 b = points[i];
      b2PolygonShape capsule;
      capsule.SetAsBox(engine::Distance(a, b) * 0.5f, b2_linearSlop,
                       b2Vec2((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f),
                       std::atan2(b.y - a.y, b.x - a.x));
      capsule.m_radius = kLineRadius;
      fd.shape = &capsule;
      line->CreateFixture(&fd);
    }
    for (Vec2 p : points) {
      b2CircleShape circle;
      circle.m_p.Set(p.x, p.y);
      circle.m_radius = kLineRadius;
      fd.shape = &circle;
      line->CreateFixture(&fd);
    }
    SetMass(line, 1.f);
    for (float x : kCarX) {
      b2BodyDef car_def;
      car_def.type = b2_dynamicBody;
      car_def.position.Set(x, 0.6f);
      car_def.angularDamping = 0.05f;
      b2Body* car = world.CreateBody(&car_def);
      b2PolygonShape box;
      box.SetAsBox(0.8f, 0.2f);
      b2FixtureDef car_fd;
      car_fd.shape = &box;
      car_fd.density = 1.f;
      car_fd.friction = 0.4f;
      car->CreateFixture(&car_fd);
      SetMass(car, 1.f);
      for (float dx : {-kWheelOffset, kWheelOffset}) {
        b2BodyDef wheel_def;
        wheel_def.type = b2_dynamicBody;
        wheel_def.position.Set(x + dx, 0.25f);
        wheel_def.angularDamping = 0.05f;
        b2Body* wheel = world.CreateBody(&wheel_def);
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2FixtureDef wfd;
        wfd.shape = &circle;
        wfd.density = 1.f;
        wfd.friction = 1.f;
        wheel->CreateFixture(&wfd);
        SetMass(wheel, 0.5f);
        b2WheelJointDef jd;
        jd.Initialize(car, wheel, wheel->GetPosition(), b2Vec2(0.f, 1.f));
        jd.enableMotor = true;
        jd.motorSpeed = kMotorSpeedDeg * engine::kDegToRad;
        jd.maxMotorTorque = kMotorTorque;
        b2LinearStiffness(jd.stiffness, jd.damping, 5.f, 0.7f, car, wheel);
        world.CreateJoint(&jd);
      }
    }
  }

  void Step() { world.Step(0.02f, 8, 3); }
};

constexpr int kWarmUpSteps = 150;  // cars reach the wall, the line settles

void BM_RawBox2DStep(benchmark::State& state) {
  RawScene scene;
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Step();
  for (auto _ : state) {
    scene.Step();
    benchmark::ClobberMemory();
  }
  state.counters["contacts"] = scene.world.GetContactCount();
  state.counters["bodies"] = scene.world.GetBodyCount();
}
BENCHMARK(BM_RawBox2DStep);

void BM_EnginePhysicsStep(benchmark::State& state) {
  EngineScene scene;
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
  for (auto _ : state) {
    scene.world->PhysicsStep(scene.engine, 0.02f);
    benchmark::ClobberMemory();
  }
  state.counters["pairs"] = scene.world->contactPairCount();

  state.counters["bodies"] = scene.world->bodyCount();
}
BENCHMARK(BM_EnginePhysicsStep);

void BM_EngineHeadlessFrame(benchmark::State& state) {
  EngineScene scene;
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
  for (auto _ : state) {
    scene.Frame();  // one fixed step per frame; no render service
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EngineHeadlessFrame);

}  // namespace
