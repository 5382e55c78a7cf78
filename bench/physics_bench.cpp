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
  pieces.reserve(kTiles + 2);  // the tiles and the two walls
  for (int i = 0; i < kTiles; ++i) {
    pieces.push_back(
        {{-kTiles * kTileWidth * 0.5f + (static_cast<float>(i) + 0.5f) * kTileWidth, -0.5f},
         {kTileWidth, 1.f}});
  }
  pieces.push_back({{-kTiles * 0.5f - 0.5f, 2.f}, {1.f, 4.f}});
  pieces.push_back({{kTiles * 0.5f + 0.5f, 2.f}, {1.f, 4.f}});
  return pieces;
}

std::vector<Vec2> LinePoints() {
  std::vector<Vec2> points;
  for (int i = 0; i < kLinePoints; ++i) {
    const float x = static_cast<float>(i);
    points.push_back({-12.f + 0.15f * x, 0.3f + 0.05f * std::sin(0.5f * x)});
  }
  return points;
}

constexpr float kCarX[] = {2.f, 6.f, 10.f};

Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

// ---- Engine scene -------------------------------------------------------------------------

// A game script on the cars and wheels that wants every contact.
class ContactListener : public engine::Component {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& c) override { Note(c); }
  void OnCollisionStay2D(const engine::Collision2D& c) override { Note(c); }
  void OnCollisionExit2D(const engine::Collision2D& c) override { Note(c); }
  float sum = 0.f;

 private:
  void Note(const engine::Collision2D& c) {
    sum += c.relativeVelocity.x + static_cast<float>(c.contactCount);
  }
};

struct EngineScene {
  engine::ManualClock clock;
  engine::Engine engine{clock};
  engine::PhysicsWorld* world = nullptr;

  explicit EngineScene(bool listeners = false) {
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
      if (listeners) car->AddComponent<ContactListener>();
      for (float dx : {-kWheelOffset, kWheelOffset}) {
        engine::GameObject* wheel = engine.CreateObject("Wheel", car);
        wheel->transform().SetLocalPosition({dx, -0.35f});
        auto* rb = wheel->AddComponent<engine::Rigidbody2D>();
        rb->SetMass(0.5f);
        auto* c = wheel->AddComponent<engine::CircleCollider2D>();
        c->SetRadius(0.25f);
        c->SetFriction(1.f);
        if (listeners) wheel->AddComponent<ContactListener>();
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
// Body for body what the engine builds, in the same order and from the same float
// arithmetic: the scene is chaotic (cars piling up at a wall), so any difference in the last
// bit gives a different pile and a different simulation cost, which would hide the engine's
// own share.

struct RawScene {
  b2World world{b2Vec2(0.f, -9.81f)};

  // The engine sizes bodies by scaling the mass worked out from their shapes.
  static void SetMass(b2Body* body, float mass) {
    body->ResetMassData();
    b2MassData data;
    body->GetMassData(&data);
    const float k = mass / data.mass;
    data.mass = mass;
    data.I *= k;
    body->SetMassData(&data);
  }

  static b2Body* DynamicBody(b2World& world, float x, float y) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    def.angularDamping = 0.05f;
    return world.CreateBody(&def);
  }

  // A box centred on its body at `at`, corners passed through world space and back as the
  // engine maps collider shapes into their body's frame.
  static void AddBox(b2Body* body, Vec2 at, Vec2 size, float density) {
    const float hx = size.x * 0.5f;
    const float hy = size.y * 0.5f;
    b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (b2Vec2& c : corners) c.Set((c.x + at.x) - at.x, (c.y + at.y) - at.y);
    b2PolygonShape box;
    box.Set(corners, 4);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.friction = 0.4f;
    fd.density = density;
    body->CreateFixture(&fd);
  }

  RawScene() {
    b2BodyDef anchor_def;
    world.CreateBody(&anchor_def);  // the engine's anchor for joints without a second body

    // Bodies first, as the engine creates them when their components are added...
    b2Body* line = DynamicBody(world, 0.f, 0.f);
    struct Car {
      b2Body* body;
      b2Body* wheels[2];
    };
    std::vector<Car> cars;
    for (float x : kCarX) {
      Car car{};
      car.body = DynamicBody(world, x, 0.6f);
      int i = 0;
      for (float dx : {-kWheelOffset, kWheelOffset}) {
        car.wheels[i++] = DynamicBody(world, x + dx, 0.6f + -0.35f);
      }
      cars.push_back(car);
    }
    // ...then the shapes in the order the colliders were added, scenery first.
    for (const StaticPiece& p : StaticPieces()) {
      b2BodyDef def;
      def.position.Set(p.centre.x, p.centre.y);
      AddBox(world.CreateBody(&def), p.centre, p.size, 0.f);
    }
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
    for (const Car& car : cars) {
      AddBox(car.body, FromB2(car.body->GetPosition()), {1.6f, 0.4f}, 1.f);
      SetMass(car.body, 1.f);
      for (b2Body* wheel : car.wheels) {
        b2CircleShape circle;
        circle.m_radius = 0.25f;
        b2FixtureDef wfd;
        wfd.shape = &circle;
        wfd.density = 1.f;
        wfd.friction = 1.f;
        wheel->CreateFixture(&wfd);
        SetMass(wheel, 0.5f);
      }
    }
    // Joints last, once every body has its mass.
    for (const Car& car : cars) {
      for (b2Body* wheel : car.wheels) {
        b2WheelJointDef jd;
        jd.bodyA = car.body;
        jd.bodyB = wheel;
        jd.localAnchorA = car.body->GetLocalPoint(wheel->GetPosition());
        jd.localAnchorB.SetZero();
        jd.localAxisA.Set(0.f, 1.f);
        jd.enableMotor = true;
        jd.motorSpeed = kMotorSpeedDeg * engine::kDegToRad;
        jd.maxMotorTorque = kMotorTorque;
        b2LinearStiffness(jd.stiffness, jd.damping, 5.f, 0.7f, car.body, wheel);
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
  state.counters["bodies"] = scene.world.GetBodyCount() - 1;  // less the joint anchor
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

// The same with game scripts listening on the cars, as in the game.
void BM_EnginePhysicsStepWithListeners(benchmark::State& state) {
  EngineScene scene(true);
  for (int i = 0; i < kWarmUpSteps; ++i) scene.Frame();
  for (auto _ : state) {
    scene.world->PhysicsStep(scene.engine, 0.02f);
    benchmark::ClobberMemory();
  }
  state.counters["pairs"] = scene.world->contactPairCount();
}
BENCHMARK(BM_EnginePhysicsStepWithListeners);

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
