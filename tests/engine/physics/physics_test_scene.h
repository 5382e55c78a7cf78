/*
 * Shared base for physics tests: a component that tallies contact callbacks, and a fixture that
 * registers a physics world with the engine. Tests build objects with the fixture's helpers,
 * attach recorders where they want to listen, advance time with Steps and then read the tallies.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"

namespace engine::testing {

// Counts every contact event its object receives.
class ContactRecorder : public Component {
 public:
  int enter = 0, stay = 0, exit = 0;
  int trigger_enter = 0, trigger_stay = 0, trigger_exit = 0;
  std::string last_other;
  bool exit_named_a_body = false;
  Vec2 exit_relative_velocity;
  Vec2 enter_relative_velocity;
  Vec2 enter_normal;
  // Runs at the end of both collision and trigger enters, after the counters are updated, so the
  // callback already sees the new contact.
  std::function<void(ContactRecorder&)> on_enter;

  void OnCollisionEnter2D(const Collision2D& c) override {
    ++enter;
    last_other = c.gameObject->name();
    enter_relative_velocity = c.relativeVelocity;
    // Without contact points the normal from an earlier enter is kept.
    if (c.contactCount > 0) enter_normal = c.GetContact(0).normal;
    if (on_enter) on_enter(*this);
  }
  void OnCollisionStay2D(const Collision2D& c) override {
    ++stay;
    last_other = c.gameObject->name();
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    ++exit;
    last_other = c.gameObject->name();
    exit_named_a_body = c.rigidbody != nullptr;
    exit_relative_velocity = c.relativeVelocity;
  }
  void OnTriggerEnter2D(Collider2D& other) override {
    ++trigger_enter;
    last_other = other.gameObject().name();
    if (on_enter) on_enter(*this);
  }
  // Leaves last_other alone, unlike the other handlers.
  void OnTriggerStay2D(Collider2D&) override { ++trigger_stay; }
  void OnTriggerExit2D(Collider2D& other) override {
    ++trigger_exit;
    last_other = other.gameObject().name();
  }
};

// An engine with a physics world, stepped one fixed step per frame.
class PhysicsTest : public EngineTest {
 protected:
  // Seconds per step, so Steps(50) simulates one second.
  static constexpr double kStep = 0.02;

  void Steps(int n) { RunFrames(n, kStep); }

  // Passing std::nullopt for the body adds a collider with no Rigidbody2D.
  GameObject* Box(const std::string& name, Vec2 position, Vec2 size,
                  std::optional<RigidbodyType2D> body = RigidbodyType2D::kDynamic) {
    GameObject* o = engine_.CreateObject(name);
    o->transform().SetLocalPosition(position);
    if (body) o->AddComponent<Rigidbody2D>()->SetBodyType(*body);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  // The defaults put the top surface at y = 0 (-0.5 + 0.5), so a resting box's centre sits at half
  // its height.
  GameObject* Ground(Vec2 position = {0.f, -0.5f}, Vec2 size = {20.f, 1.f}) {
    return Box("Ground", position, size, std::nullopt);
  }

  // Ownership moves to the engine and the fixture keeps only a reference. As a member initializer
  // it runs before SetUp, so derived fixtures can use the world there.
  PhysicsWorld& world_ = engine_.AddService(std::make_unique<PhysicsWorld>());
};

}  // namespace engine::testing
