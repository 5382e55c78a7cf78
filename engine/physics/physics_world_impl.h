#pragma once

// Private to engine/physics/*.cpp: the simulation state behind PhysicsWorld. Nothing outside
// this folder includes it, so game code never sees the simulation library.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/collision2d.h"

namespace engine {

class Collider2D;
class GameObject;
class PhysicsLayers;
class Rigidbody2D;
class WheelJoint2D;
struct ColliderRecord;
struct JointRecord;

// One simulated body: a Rigidbody2D's, or the static body of a collider without one.
struct BodyRecord {
  Rigidbody2D* rigidbody = nullptr;
  GameObject* object = nullptr;  // its transform holds the pose
  b2Body* body = nullptr;
  std::vector<ColliderRecord*> colliders;
  std::vector<JointRecord*> joints;
  Vec2 synced_position;  // pose last exchanged with the transform
  float synced_angle = 0.f;
  int depth = 0;  // parents are written back before their children
  bool was_awake = true;
};

struct ColliderRecord {
  Collider2D* collider = nullptr;
  std::uint64_t serial = 0;
  BodyRecord* body = nullptr;
  BodyRecord* own_body = nullptr;  // static scenery body, owned through the world's list
  std::vector<b2Fixture*> fixtures;
  int layer = 0;
  bool dirty = true;  // shapes or attachment must be rebuilt
};

struct JointRecord {
  WheelJoint2D* joint = nullptr;
  b2WheelJoint* b2joint = nullptr;
  BodyRecord* a = nullptr;
  BodyRecord* b = nullptr;
  bool dirty = true;
};

// A touching pair of colliders, keyed by their serials (lower first: side a).
struct ContactPair {
  Ref<Collider2D> a;
  Ref<Collider2D> b;
  bool trigger = false;
  bool entered = false;
  struct Touch {
    b2Contact* contact;
    bool flipped;  // the contact's fixture A belongs to side b
  };
  std::vector<Touch> touches;
  // Contact data as seen from side a: velocity of b minus a, normal from a towards b.
  bool has_begin = false;
  Collision2D begin_data;
  Vec2 last_velocity;  // for the exit event
};

struct PhysicsWorldImpl : public b2ContactListener, public b2ContactFilter {
  explicit PhysicsWorldImpl(const PhysicsLayers& layers);
  ~PhysicsWorldImpl() override;

  // b2ContactFilter / b2ContactListener: these only read and record.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  static ColliderRecord* RecordOf(const b2Fixture* fixture) {
    // The user data accessor is not const in the simulation library.
    return reinterpret_cast<ColliderRecord*>(
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }

  // Mutations that arrive while the simulation is mid-step wait for its end.
  void RunUnlocked(std::function<void()> fn);

  // Brings the simulation up to date with the scene: attachments, shapes, layers, joints and
  // transforms that game code moved.
  void Flush();
  // Attachments, shapes and joints only: what forces and mass need to be right.
  void FlushStructure();
  void PushTransforms();
  void PullTransforms();
  void Step(float dt);
  void DispatchContacts();
  static Rigidbody2D* BodyOf(Collider2D& collider);

  BodyRecord* CreateBodyRecord(Rigidbody2D* rigidbody, GameObject& object, const b2BodyDef& def);
  void DestroyBodyRecord(BodyRecord* record);
  BodyRecord* FindBodyFor(const Collider2D& collider) const;
  void Attach(ColliderRecord& record);
  void DetachFixtures(ColliderRecord& record);
  void ApplyMass(BodyRecord& record);
  void BuildJoint(JointRecord& record);
  void DestroyJoint(JointRecord& record);
  void UpdateSpring(JointRecord& record);
  void RebuildPullOrder();
  void MarkAttachmentsDirty() { attachments_dirty = true; }

  b2World world;
  const PhysicsLayers& layers;
  b2Body* ground = nullptr;  // anchor of joints without a connected body

  std::vector<std::unique_ptr<BodyRecord>> bodies;
  std::vector<std::unique_ptr<ColliderRecord>> colliders;
  std::vector<std::unique_ptr<JointRecord>> joints;
  std::vector<BodyRecord*> pull_order;
  bool pull_order_dirty = true;
  bool attachments_dirty = false;  // a body came or went: colliders may change owner
  bool colliders_dirty = false;
  bool joints_dirty = false;
  std::uint64_t next_serial = 1;

  std::map<std::pair<std::uint64_t, std::uint64_t>, ContactPair> pairs;
  std::vector<std::function<void()>> deferred;

  struct DispatchItem {
    enum class Kind { kEnter, kStay, kExit };
    Kind kind = Kind::kStay;
    bool trigger = false;
    Collider2D* self = nullptr;
    Collider2D* other = nullptr;
    Collision2D data;  // as seen by `self`
  };
  std::vector<DispatchItem> dispatch;
  std::vector<class Component*> scratch;
  std::vector<b2Fixture*> fixture_scratch;
  bool tearing_down = false;
};

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace engine
