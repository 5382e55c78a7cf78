#pragma once

// Private to engine/physics/*.cpp: the simulation state behind PhysicsWorld. Nothing outside
// this folder includes it, so game code never sees the simulation library.

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_shape.h"

namespace engine {

class Collider2D;
class Component;
class Engine;
class GameObject;
class PhysicsLayers;
class Rigidbody2D;
class WheelJoint2D;
struct ColliderRecord;
struct JointRecord;

// Compares bytes, not values: a NaN equals itself, so a cached NaN never reads as a change
// step after step. T is floats without padding.
template <class T>
bool BitwiseEqual(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T>);
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bytes are what is compared
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The components of one object that handle contact events, one list per kind (collision,
// trigger): those whose type overrides a hook of that kind, never the physics components
// themselves. Rebuilt when the object's components change.
struct ContactReceivers {
  std::uint32_t version = 0;
  bool built = false;
  std::vector<Component*> collision;
  std::vector<Component*> trigger;
  std::uint8_t hooks = 0;  // the contact hooks the receivers have between them

  const std::vector<Component*>& For(const GameObject& object, bool triggers);
  // The contact hooks of the receivers on `object`.
  std::uint8_t HooksOn(const GameObject& object) {
    For(object, false);
    return hooks;
  }
};

// One level of a transform chain as last exchanged with a body: while every level still has
// this version the world pose is unchanged and needs no recomputation.
struct PoseLink {
  const GameObject* object = nullptr;
  std::uint64_t version = 0;
};

// A body's transform chain, from its own object up to the root. The first levels are kept in
// place: the step checks every body's chain, and most are a root or a child of one.
class PoseChain {
 public:
  bool Unchanged(const GameObject* object) const;
  void Snapshot(const GameObject* object);
  // After writes to the first level's own pose alone, while the chain was otherwise unchanged:
  // only that level's version moved.
  void SnapshotFirstLevel();

 private:
  static constexpr std::size_t kNear = 3;
  std::array<PoseLink, kNear> near_{};
  std::size_t size_ = 0;
  std::vector<PoseLink> far_;  // levels past the near ones
};

// One simulated body: a Rigidbody2D's, or the static body of a collider without one.
struct BodyRecord {
  GameObject* object = nullptr;  // its transform holds the pose
  PoseChain synced_chain;        // the transform chain when the pose was last exchanged
  Rigidbody2D* rigidbody = nullptr;
  b2Body* body = nullptr;
  std::vector<ColliderRecord*> colliders;
  std::vector<JointRecord*> joints;
  float synced_angle = 0.f;          // pose last exchanged with the transform; see SyncedPosition
  b2Vec2 pulled_position{0.f, 0.f};  // simulation pose last written to the transform
  float pulled_angle = 0.f;
  int depth = 0;              // parents are written back before their children
  bool mass_pending = false;  // queued for one mass update at the end of a structure flush
  bool was_awake = true;
  ContactReceivers receivers;  // of `object`

  // What the transform read back when the pose was last exchanged, so that float round trips
  // never count as a move. A child body's is worked out only when a push needs it: while its
  // chain stands still, nobody does.
  Vec2 SyncedPosition();
  void SetSyncedPosition(Vec2 p) {
    synced_position_ = p;
    synced_through_parent_ = false;
  }
  void SetSyncedThroughParent(const WorldPose& parent, Vec2 local) {
    synced_parent_ = parent;
    synced_local_ = local;
    synced_through_parent_ = true;
  }

  bool ChainUnchanged() const { return synced_chain.Unchanged(object); }
  void SnapshotChain() {
    synced_chain.Snapshot(object);
    pulled_parent_known = false;
    pulled_world_known = false;
  }

  // Poses worked out at the last pull, good while the chain has not changed since, so that a
  // moving body under a resting parent, or under a body pulled just before it, needs no walk
  // up its parents: the parent's world pose, and (for bodies with bodies under them) the
  // object's own.
  WorldPose pulled_parent;
  bool pulled_parent_known = false;
  WorldPose pulled_world;
  bool pulled_world_known = false;
  bool has_child_body = false;        // the parent object of a pulled body
  BodyRecord* parent_body = nullptr;  // the pulled body on the parent object, if any

 private:
  Vec2 synced_position_;
  bool synced_through_parent_ = false;
  WorldPose synced_parent_;
  Vec2 synced_local_;
};

struct ColliderRecord {
  Collider2D* collider = nullptr;
  const GameObject* object = nullptr;  // the collider's, for the per-step layer check
  std::uint64_t serial = 0;
  BodyRecord* body = nullptr;
  BodyRecord* own_body = nullptr;  // static scenery body, owned through the world's list
  std::vector<b2Fixture*> fixtures;
  int layer = 0;
  bool dirty = true;                     // shapes or attachment must be rebuilt
  bool extended = false;                 // only new shapes at the end: add their fixtures
  std::size_t built_shapes = 0;          // shapes the fixtures were made from
  PhysicsShape last_shape;               // the last of them, to tell an extension from a change
  std::array<float, 7> built_mapping{};  // how shapes were mapped into the body's frame
  ContactReceivers receivers;            // of the collider's object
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
  // The bodies they moved with when they last began touching, for the exit event.
  Ref<Rigidbody2D> body_a;
  Ref<Rigidbody2D> body_b;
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
  Vec2 last_velocity;  // for the exit event, while velocity_known
  bool velocity_known = false;
  // A stay of this pair had nobody to tell on either side when last asked. That holds while
  // no component came or went on any object and no collider joined, left or changed body
  // (see ListenerStamp).
  bool quiet = false;
  std::pair<std::uint64_t, std::uint64_t> quiet_at;
};

// Contact events of one dispatch, built before any handler runs: handlers may disable,
// destroy or move anything, which must not change what the others of the same step hear.
struct DispatchBatch {
  enum class Kind { kEnter, kStay, kExit };
  struct Group {
    GameObject* object = nullptr;  // receives when still active and not being destroyed
    std::uint32_t begin = 0;       // its components, in `components`
    std::uint32_t end = 0;
  };
  struct Item {
    Kind kind = Kind::kStay;
    bool trigger = false;
    Collider2D* other = nullptr;
    Group groups[2];
    Collision2D data;  // as seen by the receiver
  };
  std::vector<Item> items;
  std::vector<Component*> components;

  void Clear() {
    items.clear();
    components.clear();
  }
};

struct PhysicsWorldImpl : public b2ContactListener, public b2ContactFilter {
  explicit PhysicsWorldImpl(const PhysicsLayers& layers);
  ~PhysicsWorldImpl() override;

  // b2ContactFilter / b2ContactListener: these only read and record.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  static ColliderRecord* RecordOf(const b2Fixture* fixture) {
    // The user data accessor is not const in the simulation library, and it keeps the record
    // as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<ColliderRecord*>(
        const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
  }

  // Mutations that arrive while the simulation is mid-step wait for its end.
  void RunUnlocked(std::function<void()> fn);

  // Brings the simulation up to date with the scene: attachments, shapes, layers, joints and
  // transforms that game code moved. Once the world knows its engine (from its first step),
  // layers are looked at only when some object's layer changed since.
  void Flush();
  // Attachments, shapes and joints only: what forces and mass need to be right.
  void FlushStructure();
  void PushTransforms();
  void PullTransforms();
  void Step(float dt);
  void DispatchContacts();
  // Queues the event of `kind` for both sides of a pair whose colliders are alive.
  void QueuePair(DispatchBatch::Kind kind, ContactPair& pair, Collider2D& a, Collider2D& b,
                 DispatchBatch& out);
  static void Deliver(const DispatchBatch& batch);
  // Ends the pairs of a collider that is being destroyed, telling the other sides now, while
  // every object involved is still alive.
  void EndPairsOf(Collider2D& collider);
  // Touching pairs by key (serials, lower first), kept sorted: the walk in key order is the
  // order of the events.
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct PairSlot {
    PairKey key;
    std::unique_ptr<ContactPair> pair;  // stays put while the list shifts around it
  };
  std::vector<PairSlot>::iterator PairSlotAt(const PairKey& key);  // first slot not below key
  ContactPair* FindPair(const PairKey& key);
  // Lets the pair's colliders know it is gone; the caller removes its slot.
  static void ReleasePair(ContactPair& pair);
  static Rigidbody2D* BodyOf(Collider2D& collider);
  static ColliderRecord* RecordOfCollider(const Collider2D& collider);
  static BodyRecord* RecordOfBody(const Rigidbody2D& body);

  BodyRecord* CreateBodyRecord(Rigidbody2D* rigidbody, GameObject& object, const b2BodyDef& def);
  void DestroyBodyRecord(BodyRecord* record);
  BodyRecord* FindBodyFor(const Collider2D& collider) const;
  void Attach(ColliderRecord& record);
  // Adds fixtures for the shapes after those already built, or rebuilds when that would not
  // give exactly what a rebuild gives.
  void Extend(ColliderRecord& record);
  // Fixtures for shapes[first..] on the record's body, remembering what they were made from.
  void AddFixtures(ColliderRecord& record, const std::vector<PhysicsShape>& shapes,
                   std::size_t first);
  // Mass follows the fixtures: once per body at the end of a structure flush, else at once.
  void MassChanged(BodyRecord& record);
  void DetachFixtures(ColliderRecord& record);
  void ApplyMass(BodyRecord& record);
  void BuildJoint(JointRecord& record);
  void DestroyJoint(JointRecord& record);
  void UpdateSpring(JointRecord& record);
  void RebuildPullOrder();
  // The world pose of the parent object of a body being pulled.
  static WorldPose ParentPoseForPull(const BodyRecord& record, const GameObject& parent,
                                     bool chain_unchanged);
  void MarkAttachmentsDirty() { attachments_dirty = true; }
  // Changes whenever who may listen to a pair can have changed: a component added or removed
  // anywhere, a collider registered, unregistered, attached or detached.
  std::pair<std::uint64_t, std::uint64_t> ListenerStamp() const;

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
  bool used = false;                     // anything was ever simulated here
  const Engine* engine = nullptr;        // that steps this world
  std::uint64_t seen_layer_changes = 0;  // the engine's count when layers were last looked at
  std::uint64_t collider_links = 0;      // colliders registered, unregistered, (de)attached

  std::vector<PairSlot> pairs;
  std::vector<std::function<void()>> deferred;

  DispatchBatch batch;
  std::vector<b2Fixture*> fixture_scratch;
  std::vector<PhysicsShape> shape_scratch;
  bool defer_mass = false;
  std::vector<BodyRecord*> mass_pending;
  bool tearing_down = false;
};

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace engine
