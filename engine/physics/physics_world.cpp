#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/polygon_decomposition.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"

namespace engine {

namespace {

// Poses closer than this count as unchanged, so float round trips through the transform
// hierarchy never teleport a body.
constexpr float kPositionEpsilon = 1e-5f;
constexpr float kAngleEpsilon = 1e-4f;  // degrees

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::kStatic:
      return b2_staticBody;
    case RigidbodyType2D::kKinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::kDynamic:
      break;
  }
  return b2_dynamicBody;
}

int DepthOf(const GameObject& object) {
  int depth = 0;
  for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
  return depth;
}

template <class T>
void EraseRecord(std::vector<std::unique_ptr<T>>& list, const T* record) {
  std::erase_if(list, [record](const std::unique_ptr<T>& p) { return p.get() == record; });
}

}  // namespace

// ---- Service -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>(layers_)) {}

PhysicsWorld::~PhysicsWorld() {
  impl_->tearing_down = true;
  // Components that outlive the world (never the case inside an Engine) forget it.
  for (auto& c : impl_->colliders) {
    if (c->collider != nullptr) c->collider->record_ = nullptr;
  }
  for (auto& b : impl_->bodies) {
    if (b->rigidbody != nullptr) b->rigidbody->record_ = nullptr;
  }
  for (auto& j : impl_->joints) {
    if (j->joint != nullptr) j->joint->record_ = nullptr;
  }
}

void PhysicsWorld::PhysicsStep(Engine& engine, float dt) {
  impl_->engine = &engine;
  impl_->Flush();
  impl_->Step(dt);
  simulation_seconds_ += double{impl_->world.GetProfile().step} * 1e-3;
  impl_->PullTransforms();
  impl_->DispatchContacts();
}

Vec2 PhysicsWorld::gravity() const {
  return FromB2(impl_->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  impl_->world.SetGravity(ToB2(gravity));
  for (auto& b : impl_->bodies) b->body->SetAwake(b->body->GetType() == b2_dynamicBody);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  layers_.SetLayerCollision(a, b, collide);
  for (auto& c : impl_->colliders) {
    if (c->layer != a && c->layer != b) continue;
    for (b2Fixture* f : c->fixtures) f->Refilter();
  }
}

void PhysicsWorld::SetLayerCollision(std::string_view a, std::string_view b, bool collide) {
  const int la = layers_.NameToLayer(a);
  const int lb = layers_.NameToLayer(b);
  if (la < 0 || lb < 0) {
    Log::Error("Layer collision: unknown layer '" + std::string(la < 0 ? a : b) + "'");
    return;
  }
  SetLayerCollision(la, lb, collide);
}

int PhysicsWorld::bodyCount() const {
  return impl_->world.GetBodyCount() - 1;  // the joint anchor is not a scene body
}

int PhysicsWorld::contactPairCount() const {
  return static_cast<int>(impl_->pairs.size());
}

// ---- Registration (called by the components) ---------------------------------------------

bool PhysicsWorld::startsFresh() const {
  const PhysicsWorldImpl& impl = *impl_;
  return !impl.used || (impl.bodies.empty() && impl.colliders.empty() && impl.joints.empty() &&
                        impl.pairs.empty() && impl.deferred.empty() && !impl.world.IsLocked());
}

void PhysicsWorld::RenewIfEmpty() {
  if (!impl_->used || !startsFresh()) return;
  PhysicsWorldImpl& impl = *impl_;
  // A world keeps traces of what it simulated after everything left it: the broad phase hands
  // out proxy ids from its free list, which order new contact pairs and so the solver. Whatever
  // comes next (a level, say) starts on a fresh world and plays the same as in a fresh process.
  const b2Vec2 gravity = impl.world.GetGravity();
  const Engine* engine = impl.engine;
  impl_ = std::make_unique<PhysicsWorldImpl>(layers_);
  impl_->world.SetGravity(gravity);
  impl_->engine = engine;
}

void PhysicsWorld::RegisterBody(Rigidbody2D& rb) {
  if (rb.record_ != nullptr) return;
  RenewIfEmpty();
  impl_->RunUnlocked([this, ref = Ref<Rigidbody2D>(&rb)] {
    Rigidbody2D* body = ref.get();
    if (body == nullptr || body->record_ != nullptr || !body->isActiveAndEnabled()) return;
    const Transform& t = body->transform();
    b2BodyDef def;
    def.type = ToB2(body->body_type_);
    def.position = ToB2(t.position().xy());
    def.angle = t.eulerZ() * kDegToRad;
    def.linearVelocity = ToB2(body->velocity_);
    def.angularVelocity = body->angular_velocity_ * kDegToRad;
    def.fixedRotation = body->freeze_rotation_;
    def.gravityScale = body->gravity_scale_;
    def.linearDamping = body->linear_drag_;
    def.angularDamping = body->angular_drag_;
    def.bullet = body->continuous_;
    def.enabled = body->simulated_;
    body->record_ = impl_->CreateBodyRecord(body, body->gameObject(), def);
    impl_->ApplyMass(*body->record_);
    impl_->MarkAttachmentsDirty();
    impl_->joints_dirty = true;
  });
}

void PhysicsWorld::UnregisterBody(Rigidbody2D& rb) {
  BodyRecord* record = rb.record_;
  if (record == nullptr) return;
  // Keep the motion so that re-enabling continues it.
  rb.velocity_ = FromB2(record->body->GetLinearVelocity());
  rb.angular_velocity_ = record->body->GetAngularVelocity() * kRadToDeg;
  rb.record_ = nullptr;
  impl_->RunUnlocked([this, record] { impl_->DestroyBodyRecord(record); });
}

void PhysicsWorld::SyncBodySettings(Rigidbody2D& rb) {
  impl_->RunUnlocked([this, ref = Ref<Rigidbody2D>(&rb)] {
    Rigidbody2D* body = ref.get();
    if (body == nullptr || body->record_ == nullptr) return;
    b2Body* b = body->record_->body;
    const b2BodyType type = ToB2(body->body_type_);
    if (b->GetType() != type) {
      b->SetType(type);
      if (type == b2_dynamicBody) b->SetAwake(true);
    }
    if (b->IsFixedRotation() != body->freeze_rotation_) {
      b->SetFixedRotation(body->freeze_rotation_);
    }
    b->SetGravityScale(body->gravity_scale_);
    b->SetLinearDamping(body->linear_drag_);
    b->SetAngularDamping(body->angular_drag_);
    b->SetBullet(body->continuous_);
    if (b->IsEnabled() != body->simulated_) b->SetEnabled(body->simulated_);
    impl_->ApplyMass(*body->record_);
  });
}

void PhysicsWorld::RegisterCollider(Collider2D& collider) {
  if (collider.record_ != nullptr) return;
  RenewIfEmpty();
  impl_->used = true;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  record->object = &collider.gameObject();
  record->serial = impl_->next_serial++;
  record->layer = collider.gameObject().layer();
  collider.record_ = record.get();
  impl_->colliders.push_back(std::move(record));
  impl_->colliders_dirty = true;
  ++impl_->collider_links;
}

void PhysicsWorld::UnregisterCollider(Collider2D& collider) {
  ColliderRecord* record = collider.record_;
  if (record == nullptr) return;
  collider.record_ = nullptr;
  record->collider = nullptr;
  ++impl_->collider_links;
  impl_->RunUnlocked([this, record] {
    impl_->DetachFixtures(*record);
    EraseRecord(impl_->colliders, record);
  });
}

void PhysicsWorld::ColliderChanged(Collider2D& collider) {
  if (collider.record_ == nullptr) return;
  collider.record_->dirty = true;
  impl_->colliders_dirty = true;
}

void PhysicsWorld::ColliderExtended(Collider2D& collider) {
  ColliderRecord* record = collider.record_;
  if (record == nullptr) return;
  if (!record->dirty) record->extended = true;
  impl_->colliders_dirty = true;
}

void PhysicsWorld::ColliderMaterialChanged(Collider2D& collider) {
  ColliderRecord* record = collider.record_;
  if (record == nullptr) return;
  impl_->RunUnlocked([this, ref = Ref<Collider2D>(&collider)] {
    Collider2D* c = ref.get();
    if (c == nullptr || c->record_ == nullptr) return;
    for (b2Fixture* f : c->record_->fixtures) {
      f->SetSensor(c->is_trigger_);
      f->SetFriction(c->friction_);
      f->SetRestitution(c->bounciness_);
      f->SetDensity(c->density_);
    }
    if (c->record_->body != nullptr) impl_->ApplyMass(*c->record_->body);
  });
}

void PhysicsWorld::ColliderDestroyed(Collider2D& collider) {
  impl_->EndPairsOf(collider);
}

void PhysicsWorld::RegisterJoint(WheelJoint2D& joint) {
  if (joint.record_ != nullptr) return;
  RenewIfEmpty();
  impl_->used = true;
  auto record = std::make_unique<JointRecord>();
  record->joint = &joint;
  joint.record_ = record.get();
  impl_->joints.push_back(std::move(record));
  impl_->joints_dirty = true;
}

void PhysicsWorld::UnregisterJoint(WheelJoint2D& joint) {
  JointRecord* record = joint.record_;
  if (record == nullptr) return;
  joint.record_ = nullptr;
  record->joint = nullptr;
  impl_->RunUnlocked([this, record] {
    impl_->DestroyJoint(*record);
    EraseRecord(impl_->joints, record);
  });
}

void PhysicsWorld::JointChanged(WheelJoint2D& joint) {
  JointRecord* record = joint.record_;
  if (record == nullptr) return;
  impl_->RunUnlocked([this, record] {
    impl_->DestroyJoint(*record);
    record->dirty = true;
    impl_->joints_dirty = true;
  });
}

// ---- Simulation state --------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl(const PhysicsLayers& layers_in)
    : world(b2Vec2(0.f, -9.81f)), layers(layers_in) {
  world.SetContactListener(this);
  world.SetContactFilter(this);
  b2BodyDef def;
  ground = world.CreateBody(&def);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  tearing_down = true;
  world.SetContactListener(nullptr);
}

void PhysicsWorldImpl::RunUnlocked(std::function<void()> fn) {
  if (world.IsLocked()) {
    deferred.push_back(std::move(fn));
    return;
  }
  fn();
}

BodyRecord* PhysicsWorldImpl::CreateBodyRecord(Rigidbody2D* rigidbody, GameObject& object,
                                               const b2BodyDef& def_in) {
  auto record = std::make_unique<BodyRecord>();
  record->rigidbody = rigidbody;
  record->object = &object;
  record->depth = DepthOf(object);
  b2BodyDef def = def_in;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(record.get());
  record->body = world.CreateBody(&def);
  used = true;
  record->SetSyncedPosition(FromB2(def.position));
  record->synced_angle = def.angle * kRadToDeg;
  BodyRecord* raw = record.get();
  bodies.push_back(std::move(record));
  pull_order_dirty = true;
  return raw;
}

void PhysicsWorldImpl::DestroyBodyRecord(BodyRecord* record) {
  for (JointRecord* j : std::vector<JointRecord*>(record->joints)) {
    DestroyJoint(*j);
    j->dirty = true;
    joints_dirty = true;
  }
  // The body goes with its fixtures. Box2D works out a body's mass again after each fixture
  // it loses, measuring every fixture left; with no density left it only steps over them, so
  // a long line is no longer measured again for each of its segments. Nothing reads the
  // body's mass before it goes, and the fixtures still go one by one, in the same order.
  for (b2Fixture* f = record->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
    f->SetDensity(0.0f);
  }
  for (ColliderRecord* c : std::vector<ColliderRecord*>(record->colliders)) {
    DetachFixtures(*c);
    c->dirty = true;
    colliders_dirty = true;
  }
  world.DestroyBody(record->body);
  std::erase(mass_pending, record);
  EraseRecord(bodies, static_cast<const BodyRecord*>(record));
  pull_order_dirty = true;
  attachments_dirty = true;
}

BodyRecord* PhysicsWorldImpl::FindBodyFor(const Collider2D& collider) const {
  for (const GameObject* o = &collider.gameObject(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      if (rb != nullptr && rb->record_ != nullptr) return rb->record_;
    }
  }
  return nullptr;
}

void PhysicsWorldImpl::DetachFixtures(ColliderRecord& record) {
  ++collider_links;
  if (record.body != nullptr) {
    for (b2Fixture* f : record.fixtures) record.body->body->DestroyFixture(f);
    std::erase(record.body->colliders, &record);
    if (record.body->rigidbody != nullptr && !tearing_down) MassChanged(*record.body);
  }
  record.fixtures.clear();
  record.body = nullptr;
  if (record.own_body != nullptr) {
    BodyRecord* own = record.own_body;
    record.own_body = nullptr;
    world.DestroyBody(own->body);
    EraseRecord(bodies, static_cast<const BodyRecord*>(own));
    pull_order_dirty = true;
  }
}

namespace {

// Takes a collider's local points into its body's frame, as
// Rotate(t.TransformPoint(p) - body position, -body angle) does, with both poses and both
// rotations worked out once rather than per point (the same operations, so the same bits).
struct PointMapping {
  WorldPose collider;
  Rotation to_world;
  Vec2 body_position;
  Rotation to_body;

  PointMapping(const Transform& body_pose, const Transform& t) : collider(t.worldPose()) {
    to_world = Rotation(collider.degrees);
    const WorldPose body = &body_pose == &t ? collider : body_pose.worldPose();
    body_position = body.position.xy();
    to_body = Rotation(-body.degrees);
  }
  Vec2 operator()(Vec2 p) const {
    const Vec2 scaled{p.x * collider.scale.x, p.y * collider.scale.y};
    return to_body.Apply(to_world.Apply(scaled) + collider.position.xy() - body_position);
  }
};

// Adds the simulation shapes of one engine shape. Returns false for a degenerate piece.
bool CreateFixtures(b2Body* body, const PhysicsShape& shape, const PointMapping& map,
                    float radius_scale, b2FixtureDef& def, std::vector<b2Fixture*>& out) {
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    const float density = def.density;
    def.density = 0.f;  // mass is worked out once per body, not per fixture
    b2Fixture* f = body->CreateFixture(&def);
    f->SetDensity(density);
    def.density = density;
    out.push_back(f);
  };
  const float r = shape.radius * radius_scale;
  switch (shape.kind) {
    case PhysicsShape::Kind::kCircle: {
      if (!(r > 1e-4f)) return false;
      b2CircleShape c;
      c.m_p = ToB2(map(shape.points[0]));
      c.m_radius = r;
      add(c);
      return true;
    }
    case PhysicsShape::Kind::kPolygon: {
      std::vector<Vec2> pts;
      for (int i = 0; i < shape.count && i < PhysicsShape::kMaxPoints; ++i) {
        pts.push_back(map(shape.points[static_cast<std::size_t>(i)]));
      }
      std::vector<Vec2> hull = ConvexHull(pts, b2_linearSlop);
      if (hull.size() < 3 || SignedArea2(hull) < 1e-6f) return false;
      if (hull.size() > b2_maxPolygonVertices) hull.resize(b2_maxPolygonVertices);
      b2Vec2 v[b2_maxPolygonVertices];
      for (std::size_t i = 0; i < hull.size(); ++i) v[i] = ToB2(hull[i]);
      b2PolygonShape p;
      p.Set(v, static_cast<int32>(hull.size()));
      add(p);
      return true;
    }
    case PhysicsShape::Kind::kSegment: {
      const Vec2 a = map(shape.points[0]);
      const Vec2 b = map(shape.points[1]);
      const float length = Distance(a, b);
      if (r > 1e-4f) {
        if (length < 2.f * b2_linearSlop) {
          b2CircleShape c;
          c.m_p = ToB2((a + b) * 0.5f);
          c.m_radius = r;
          add(c);
          return true;
        }
        // A capsule: a sliver of a box rounded by the radius. Polygons collide with every
        // other shape kind, unlike segments, which never touch other segments.
        b2PolygonShape p;
        const Vec2 mid = (a + b) * 0.5f;
        p.SetAsBox(length * 0.5f, b2_linearSlop, ToB2(mid), std::atan2(b.y - a.y, b.x - a.x));
        p.m_radius = r;
        add(p);
        return true;
      }
      if (length < b2_linearSlop) return false;
      b2EdgeShape e;
      e.SetTwoSided(ToB2(a), ToB2(b));
      add(e);
      return true;
    }
  }
  return false;
}

}  // namespace

namespace {

// How a collider's local shapes land in its body's frame. The body's transform, not its
// simulated pose: game code may have moved the object since the last step, and the push
// before the next step moves the body there with its fixtures.
struct ShapeMapping {
  PointMapping map;
  float radius_scale = 1.f;
  std::array<float, 7> key{};  // where the unit axes land, and the radius scale

  ShapeMapping(const Transform& body_pose, const Transform& t) : map(body_pose, t) {
    const Vec3 scale = map.collider.scale;
    radius_scale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vec2 o = map(Vec2{0.f, 0.f});
    const Vec2 x = map(Vec2{1.f, 0.f});
    const Vec2 y = map(Vec2{0.f, 1.f});
    key = {o.x, o.y, x.x, x.y, y.x, y.y, radius_scale};
  }
};

bool SameBits(const PhysicsShape& a, const PhysicsShape& b) {
  return a.kind == b.kind && a.count == b.count && BitwiseEqual(a.radius, b.radius) &&
         BitwiseEqual(a.points, b.points);
}

}  // namespace

void PhysicsWorldImpl::AddFixtures(ColliderRecord& record, const std::vector<PhysicsShape>& shapes,
                                   std::size_t first) {
  Collider2D& collider = *record.collider;
  const Transform& t = collider.transform();
  const ShapeMapping mapping(record.body->object->transform(), t);
  b2FixtureDef def;
  def.density = collider.density();
  def.friction = collider.friction();
  def.restitution = collider.bounciness();
  def.isSensor = collider.isTrigger();
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
  int skipped = 0;
  for (std::size_t i = first; i < shapes.size(); ++i) {
    if (!CreateFixtures(record.body->body, shapes[i], mapping.map, mapping.radius_scale, def,
                        record.fixtures)) {
      ++skipped;
    }
  }
  if (skipped > 0 && shapes.size() > 1) {
    Log::Warning("Collider on '" + collider.gameObject().name() + "': " + std::to_string(skipped) +
                 " degenerate piece(s) left out");
  }
  record.built_shapes = shapes.size();
  if (!shapes.empty()) record.last_shape = shapes.back();
  record.built_mapping = mapping.key;
  if (record.body->rigidbody != nullptr) MassChanged(*record.body);
}

void PhysicsWorldImpl::Attach(ColliderRecord& record) {
  DetachFixtures(record);
  record.dirty = false;
  record.extended = false;
  Collider2D& collider = *record.collider;
  BodyRecord* target = FindBodyFor(collider);
  const Transform& t = collider.transform();
  if (target == nullptr) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t.position().xy());
    def.angle = t.eulerZ() * kDegToRad;
    target = CreateBodyRecord(nullptr, collider.gameObject(), def);
    record.own_body = target;
  }
  record.body = target;
  ++collider_links;
  target->colliders.push_back(&record);
  record.layer = collider.gameObject().layer();

  std::vector<PhysicsShape>& shapes = shape_scratch;
  shapes.clear();
  collider.BuildShapes(shapes);
  AddFixtures(record, shapes, 0);
}

void PhysicsWorldImpl::Extend(ColliderRecord& record) {
  record.extended = false;
  if (record.body == nullptr || record.built_shapes == 0) {
    Attach(record);
    return;
  }
  std::vector<PhysicsShape>& shapes = shape_scratch;
  shapes.clear();
  record.collider->BuildShapes(shapes);
  // The built fixtures stand only if the shapes they came from are still the first ones and
  // land where they did; anything else is rebuilt whole.
  const ShapeMapping mapping(record.body->object->transform(), record.collider->transform());
  if (shapes.size() < record.built_shapes ||
      !SameBits(shapes[record.built_shapes - 1], record.last_shape) ||
      !BitwiseEqual(mapping.key, record.built_mapping)) {
    Attach(record);
    return;
  }
  AddFixtures(record, shapes, record.built_shapes);
}

void PhysicsWorldImpl::MassChanged(BodyRecord& record) {
  if (!defer_mass) {
    ApplyMass(record);
    return;
  }
  if (record.mass_pending) return;
  record.mass_pending = true;
  mass_pending.push_back(&record);
}

void PhysicsWorldImpl::ApplyMass(BodyRecord& record) {
  b2Body* b = record.body;
  if (record.rigidbody != nullptr && b->GetType() == b2_dynamicBody) {
    b->ResetMassData();
    const Rigidbody2D& rb = *record.rigidbody;
    const float target = rb.mass_;
    b2MassData data;
    b->GetMassData(&data);
    if (data.mass <= 0.f) {
      // No collider with area yet: a unit body that can still be pushed and turned.
      data.mass = rb.use_auto_mass_ ? 1.f : target;
      data.center.SetZero();
      data.I = 0.05f * data.mass;
      b->SetMassData(&data);
    } else if (!rb.use_auto_mass_ && target > 0.f) {
      const float k = target / data.mass;
      data.mass = target;
      data.I *= k;
      b->SetMassData(&data);
    }
  }
  for (JointRecord* j : record.joints) UpdateSpring(*j);
}

void PhysicsWorldImpl::RebuildPullOrder() {
  pull_order.clear();
  for (auto& b : bodies) {
    b->depth = DepthOf(*b->object);
    b->has_child_body = false;
    b->parent_body = nullptr;
    if (b->rigidbody != nullptr) pull_order.push_back(b.get());
  }
  std::stable_sort(pull_order.begin(), pull_order.end(),
                   [](const BodyRecord* x, const BodyRecord* y) { return x->depth < y->depth; });
  // Bodies on the parent objects of others, looked up once here rather than per pull.
  std::vector<std::pair<const GameObject*, BodyRecord*>> by_object;
  by_object.reserve(pull_order.size());
  for (BodyRecord* b : pull_order) by_object.emplace_back(b->object, b);
  std::sort(by_object.begin(), by_object.end());
  for (BodyRecord* b : pull_order) {
    const GameObject* parent = b->object->parent();
    const auto at = std::lower_bound(by_object.begin(), by_object.end(),
                                     std::pair<const GameObject*, BodyRecord*>{parent, nullptr});
    if (parent == nullptr || at == by_object.end() || at->first != parent) continue;
    b->parent_body = at->second;
    at->second->has_child_body = true;
  }
  pull_order_dirty = false;
}

WorldPose PhysicsWorldImpl::ParentPoseForPull(const BodyRecord& record, const GameObject& parent,
                                              bool chain_unchanged) {
  // An unchanged chain (same objects, same versions) has the parent where the last pull
  // found it.
  if (chain_unchanged && record.pulled_parent_known) return record.pulled_parent;
  // A body on the parent, pulled before this one, worked out where its object now stands. It
  // is still right while that body's chain is as it left it.
  const BodyRecord* up = record.parent_body;
  if (up != nullptr && up->object == &parent && up->pulled_world_known && up->ChainUnchanged()) {
    return up->pulled_world;
  }
  return parent.transform().worldPose();
}

void PhysicsWorldImpl::Flush() {
  if (world.IsLocked()) return;
  FlushStructure();
  // Colliders built since read their layer when built.
  if (engine == nullptr || engine->layerChanges() != seen_layer_changes) {
    if (engine != nullptr) seen_layer_changes = engine->layerChanges();
    for (auto& c : colliders) {
      if (c->collider == nullptr) continue;
      const int layer = c->object->layer();
      if (layer == c->layer) continue;
      c->layer = layer;
      for (b2Fixture* f : c->fixtures) f->Refilter();
    }
  }
  PushTransforms();
}

void PhysicsWorldImpl::FlushStructure() {
  if (world.IsLocked()) return;
  if (attachments_dirty) {
    attachments_dirty = false;
    for (auto& c : colliders) {
      if (c->dirty || c->collider == nullptr) continue;
      BodyRecord* want = FindBodyFor(*c->collider);
      const bool static_now = c->own_body != nullptr;
      if ((want == nullptr && !static_now) || (want != nullptr && want != c->body)) {
        c->dirty = true;
        colliders_dirty = true;
      }
    }
  }
  if (colliders_dirty) {
    colliders_dirty = false;
    defer_mass = true;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      ColliderRecord& c = *colliders[i];
      if (c.collider == nullptr) continue;
      if (c.dirty) {
        Attach(c);
      } else if (c.extended) {
        Extend(c);
      }
    }
    defer_mass = false;
    // Each body's mass once, from its final fixtures, however many colliders changed.
    for (BodyRecord* body : std::exchange(mass_pending, {})) {
      body->mass_pending = false;
      ApplyMass(*body);
    }
  }
  if (joints_dirty) {
    joints_dirty = false;
    for (auto& j : joints) {
      if (j->dirty) BuildJoint(*j);
    }
  }
}

bool PoseChain::Unchanged(const GameObject* object) const {
  // Versions alone tell: a move to another parent bumps the moved object's version, so while
  // the levels below one stand still it is still the same object at the same place in the
  // chain (and alive: it could only go after something below it left it). No parent pointer
  // needs reading.
  if (size_ == 0 || near_[0].object != object) return false;
  for (std::size_t i = 0; i < size_; ++i) {
    const PoseLink& link = i < kNear ? near_[i] : far_[i - kNear];
    if (link.version != link.object->transform().version()) return false;
  }
  return true;
}

void PoseChain::Snapshot(const GameObject* object) {
  far_.clear();
  size_ = 0;
  for (const GameObject* o = object; o != nullptr; o = o->parent(), ++size_) {
    const PoseLink link{o, o->transform().version()};
    if (size_ < kNear) {
      near_[size_] = link;
    } else {
      far_.push_back(link);
    }
  }
}

void PoseChain::SnapshotFirstLevel() {
  near_[0].version = near_[0].object->transform().version();
}

Vec2 BodyRecord::SyncedPosition() {
  if (synced_through_parent_) SetSyncedPosition(synced_parent_.TransformPoint(synced_local_));
  return synced_position_;
}

void PhysicsWorldImpl::PushTransforms() {
  for (auto& rec : bodies) {
    // Untouched local poses up the chain: the world pose is the one last exchanged.
    if (rec->ChainUnchanged()) continue;
    const Transform& t = rec->object->transform();
    const Vec2 p = t.position().xy();
    const float angle = t.eulerZ();
    rec->SnapshotChain();
    if (DepthOf(*rec->object) != rec->depth) pull_order_dirty = true;  // re-parented
    const Vec2 synced = rec->SyncedPosition();
    if (std::fabs(p.x - synced.x) <= kPositionEpsilon &&
        std::fabs(p.y - synced.y) <= kPositionEpsilon &&
        std::fabs(angle - rec->synced_angle) <= kAngleEpsilon) {
      continue;
    }
    rec->SetSyncedPosition(p);
    rec->synced_angle = angle;
    rec->body->SetTransform(ToB2(p), angle * kDegToRad);
    if (rec->body->GetType() != b2_staticBody) rec->body->SetAwake(true);
  }
}

void PhysicsWorldImpl::Step(float dt) {
  world.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  if (!deferred.empty()) {
    std::vector<std::function<void()>> later = std::move(deferred);
    deferred.clear();
    for (auto& fn : later) fn();
  }
}

void PhysicsWorldImpl::PullTransforms() {
  if (pull_order_dirty) RebuildPullOrder();
  for (BodyRecord* rec : pull_order) {
    b2Body* b = rec->body;
    const bool awake = b->IsAwake();
    if (b->GetType() == b2_staticBody || (!awake && !rec->was_awake)) {
      rec->was_awake = awake;
      continue;
    }
    rec->was_awake = awake;
    const b2Vec2& p = b->GetPosition();
    const float angle = b->GetAngle();
    const bool chain_unchanged = rec->ChainUnchanged();
    // A resting body whose transforms nobody touched needs no write (and no trigonometry).
    if (p.x == rec->pulled_position.x && p.y == rec->pulled_position.y &&
        angle == rec->pulled_angle && chain_unchanged) {
      continue;
    }
    Transform& t = rec->object->transform();
    const float degrees = angle * kRadToDeg;
    const GameObject* parent_object = rec->object->parent();
    if (parent_object == nullptr) {
      // A root's local pose is its world pose: no conversion, nothing to read back.
      t.SetLocalPosition({p.x, p.y, t.localPosition().z});
      t.SetLocalEulerZ(degrees);
      rec->SetSyncedPosition({p.x, p.y});
      rec->synced_angle = degrees;
    } else {
      // Through the parent's frame; the depth stays, as the body only moves in the plane.
      const WorldPose parent = ParentPoseForPull(*rec, *parent_object, chain_unchanged);
      const Vec2 local = parent.InverseTransformPoint({p.x, p.y});
      t.SetLocalPosition({local.x, local.y, t.localPosition().z});
      t.SetLocalEulerZ(degrees - parent.degrees);
      rec->SetSyncedThroughParent(parent, local);
      rec->synced_angle = parent.degrees + t.localEulerZ();
      rec->pulled_parent = parent;
    }
    rec->pulled_position = p;
    rec->pulled_angle = angle;
    if (chain_unchanged) {
      rec->synced_chain.SnapshotFirstLevel();  // only the body's own transform was written
    } else {
      rec->SnapshotChain();
    }
    rec->pulled_parent_known = parent_object != nullptr;
    rec->pulled_world_known = rec->has_child_body;
    if (rec->has_child_body) {
      rec->pulled_world =
          parent_object != nullptr ? t.WorldPoseUnder(rec->pulled_parent) : t.LocalPose();
    }
  }
}

// ---- Joints --------------------------------------------------------------------------------

void PhysicsWorldImpl::BuildJoint(JointRecord& record) {
  record.dirty = false;
  if (record.b2joint != nullptr || record.joint == nullptr) return;
  WheelJoint2D& joint = *record.joint;
  Rigidbody2D* own = nullptr;
  for (Rigidbody2D* rb : joint.gameObject().GetComponents<Rigidbody2D>()) {
    if (rb->record_ != nullptr) own = rb;
  }
  if (own == nullptr) return;  // retried when a body appears
  Rigidbody2D* other = joint.connected_body_.get();
  if (joint.has_connected_body_ && other == nullptr) return;  // its wheel was destroyed
  if (other != nullptr && other->record_ == nullptr) return;
  if (other == own) {
    Log::Warning("WheelJoint2D on '" + joint.gameObject().name() +
                 "' is connected to its own body; ignored");
    return;
  }
  b2Body* body_a = own->record_->body;
  b2Body* body_b = other != nullptr ? other->record_->body : ground;
  const Vec2 anchor_world = own->transform().TransformPoint(joint.anchor_);
  b2WheelJointDef def;
  def.bodyA = body_a;
  def.bodyB = body_b;
  def.localAnchorA = body_a->GetLocalPoint(ToB2(anchor_world));
  if (joint.auto_configure_) {
    def.localAnchorB = body_b->GetLocalPoint(ToB2(anchor_world));
    joint.connected_anchor_ =
        other != nullptr ? other->transform().InverseTransformPoint(anchor_world) : anchor_world;
  } else {
    const Vec2 b_world = other != nullptr
                             ? other->transform().TransformPoint(joint.connected_anchor_)
                             : joint.connected_anchor_;
    def.localAnchorB = body_b->GetLocalPoint(ToB2(b_world));
  }
  Vec2 axis = joint.axis_.Normalized();
  if (axis.Length() == 0.f) axis = {0.f, 1.f};
  def.localAxisA = ToB2(axis);
  def.enableMotor = joint.use_motor_;
  def.motorSpeed = joint.motor_.motorSpeed * kDegToRad;
  def.maxMotorTorque = std::max(joint.motor_.maxMotorTorque, 0.f);
  def.collideConnected = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
  record.b2joint = static_cast<b2WheelJoint*>(world.CreateJoint(&def));
  record.a = own->record_;
  record.b = other != nullptr ? other->record_ : nullptr;
  record.a->joints.push_back(&record);
  if (record.b != nullptr) record.b->joints.push_back(&record);
  UpdateSpring(record);
}

void PhysicsWorldImpl::DestroyJoint(JointRecord& record) {
  if (record.b2joint == nullptr) return;
  world.DestroyJoint(record.b2joint);
  record.b2joint = nullptr;
  if (record.a != nullptr) std::erase(record.a->joints, &record);
  if (record.b != nullptr) std::erase(record.b->joints, &record);
  record.a = record.b = nullptr;
}

void PhysicsWorldImpl::UpdateSpring(JointRecord& record) {
  if (record.b2joint == nullptr || record.joint == nullptr) return;
  b2WheelJoint* j = record.b2joint;
  const float hz = record.joint->frequency_;
  if (hz > 0.f) {
    float stiffness = 0.f;
    float damping = 0.f;
    b2LinearStiffness(stiffness, damping, hz, std::max(record.joint->damping_ratio_, 0.f),
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    j->EnableLimit(false);
  } else {
    // No spring: the wheel stays on its anchor.
    j->SetStiffness(0.f);
    j->SetDamping(0.f);
    j->SetLimits(0.f, 0.f);
    j->EnableLimit(true);
  }
}

}  // namespace engine
