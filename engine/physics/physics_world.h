#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_service.h"
#include "engine/core/math.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_layers.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class WheelJoint2D;
struct PhysicsWorldImpl;

// The 2D physics simulation as an engine service. Each fixed step it pushes transforms that
// game code moved to their bodies, advances the simulation once, writes body poses back to
// transforms and then sends the contact events of the step to the components of both objects:
// OnCollisionEnter2D/Stay2D/Exit2D, or the Trigger variants when either collider is a trigger.
// A touching pair always ends with one exit to each side still there: at the next step when a
// collider is disabled, deactivated or loses its body, and right away (before anything is
// deleted) when a collider is destroyed. Shutting the engine down sends none.
// Add it to the engine before creating physics objects.
class PhysicsWorld : public EngineService {
 public:
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  ServicePhase phase() const override { return ServicePhase::kSimulation; }

  void PhysicsStep(Engine& engine, float dt) override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);

  PhysicsLayers& layers() { return layers_; }
  const PhysicsLayers& layers() const { return layers_; }
  // Changes the matrix and re-evaluates existing contacts of those layers.
  void SetLayerCollision(int a, int b, bool collide);
  void SetLayerCollision(std::string_view a, std::string_view b, bool collide);

  // Casts and overlaps see triggers unless told otherwise.
  bool queriesHitTriggers() const { return queries_hit_triggers_; }
  void SetQueriesHitTriggers(bool hit) { queries_hit_triggers_ = hit; }

  // Sweeps a circle from `origin` along `direction` for `distance`. A zero direction (or
  // distance) tests the circle at the origin only. Hits touching the start have fraction 0.
  RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                          std::uint32_t layer_mask = PhysicsLayers::kAllLayers);
  std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                          std::uint32_t layer_mask = PhysicsLayers::kAllLayers);
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                       std::uint32_t layer_mask = PhysicsLayers::kAllLayers);
  Collider2D* OverlapCircle(Vec2 point, float radius,
                            std::uint32_t layer_mask = PhysicsLayers::kAllLayers);
  std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                            std::uint32_t layer_mask = PhysicsLayers::kAllLayers);

  // Debug outlines of every shape and joint, in world coordinates, while enabled.
  struct DebugSegment {
    Vec2 a;
    Vec2 b;
    Color color;
  };
  bool debugDrawEnabled() const { return debug_draw_; }
  void SetDebugDrawEnabled(bool on) { debug_draw_ = on; }
  void DebugDraw(const std::function<void(const DebugSegment&)>& emit) const;

  // Counts for tools and tests.
  int bodyCount() const;
  int contactPairCount() const;
  // True when whatever registers next starts on a fresh simulation, as in a new world: this
  // one was never used, or everything has left it.
  bool startsFresh() const;
  // Wall seconds the simulation library spent in its own steps so far, as it times them: what
  // a whole run costs is compared with this.
  double simulationSeconds() const { return simulation_seconds_; }

  // Called by the physics components.
  void RegisterBody(Rigidbody2D& body);
  void UnregisterBody(Rigidbody2D& body);
  void SyncBodySettings(Rigidbody2D& body);
  void RegisterCollider(Collider2D& collider);
  void UnregisterCollider(Collider2D& collider);
  void ColliderChanged(Collider2D& collider);
  // Shapes were only added after the old ones: the built fixtures stay and the new ones join.
  void ColliderExtended(Collider2D& collider);
  void ColliderMaterialChanged(Collider2D& collider);
  void ColliderDestroyed(Collider2D& collider);
  void RegisterJoint(WheelJoint2D& joint);
  void UnregisterJoint(WheelJoint2D& joint);
  void JointChanged(WheelJoint2D& joint);

  PhysicsWorldImpl& impl() { return *impl_; }
  const PhysicsWorldImpl& impl() const { return *impl_; }

 private:
  // Swaps in a fresh simulation when the current one has held things but holds none now.
  void RenewIfEmpty();

  std::unique_ptr<PhysicsWorldImpl> impl_;
  PhysicsLayers layers_;
  bool queries_hit_triggers_ = true;
  bool debug_draw_ = false;
  double simulation_seconds_ = 0.0;
};

}  // namespace engine
