#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"

// Contacts are recorded while the simulation steps and dispatched to components afterwards,
// so handlers are free to create, destroy, disable or retype anything.

namespace engine {

namespace {

std::pair<std::uint64_t, std::uint64_t> KeyOf(const ColliderRecord& x, const ColliderRecord& y) {
  return x.serial < y.serial ? std::pair{x.serial, y.serial} : std::pair{y.serial, x.serial};
}

// Adds the contact's points to `data`: velocity of side b minus side a, normals from a to b.
void Accumulate(b2Contact* contact, bool flipped, Collision2D& data, bool& have_velocity) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  const b2Manifold* m = contact->GetManifold();
  const b2Body* body_a = contact->GetFixtureA()->GetBody();
  const b2Body* body_b = contact->GetFixtureB()->GetBody();
  const float sign = flipped ? -1.f : 1.f;
  for (int i = 0; i < m->pointCount; ++i) {
    if (!have_velocity) {
      const b2Vec2 va = body_a->GetLinearVelocityFromWorldPoint(wm.points[i]);
      const b2Vec2 vb = body_b->GetLinearVelocityFromWorldPoint(wm.points[i]);
      data.relativeVelocity = FromB2(vb - va) * sign;
      have_velocity = true;
    }
    if (data.contactCount >= Collision2D::kMaxContacts) continue;
    ContactPoint2D& p = data.contacts[static_cast<std::size_t>(data.contactCount++)];
    p.point = FromB2(wm.points[i]);
    p.normal = FromB2(wm.normal) * sign;
    p.separation = wm.separations[i];
    p.normalImpulse = m->points[i].normalImpulse;
  }
  if (!have_velocity && m->pointCount == 0) {
    data.relativeVelocity =
        FromB2(body_b->GetLinearVelocity() - body_a->GetLinearVelocity()) * sign;
  }
}

bool IsPhysicsComponent(const Component* c) {
  return dynamic_cast<const Collider2D*>(c) != nullptr ||
         dynamic_cast<const Rigidbody2D*>(c) != nullptr ||
         dynamic_cast<const WheelJoint2D*>(c) != nullptr;
}

void Orient(Collision2D& data, Collider2D& self, Collider2D& other, Rigidbody2D* self_body,
            Rigidbody2D* other_body) {
  data.collider = &other;
  data.otherCollider = &self;
  data.rigidbody = other_body;
  data.otherRigidbody = self_body;
  data.gameObject = &other.gameObject();
  data.transform = &other.transform();
}

Rigidbody2D* RigidbodyOf(const ColliderRecord& record) {
  return record.body != nullptr ? record.body->rigidbody : nullptr;
}

Vec2 VelocityOf(const Rigidbody2D* body) {
  return body != nullptr ? body->velocity() : Vec2{};
}

bool Receives(const Component& c, bool triggers) {
  return c.HearsContacts(triggers) && !IsPhysicsComponent(&c);
}

// Appends the receivers on `object`, from the cache while the collider or body is registered.
DispatchBatch::Group AppendGroup(GameObject* object, ContactReceivers* cache, bool triggers,
                                 DispatchBatch& out) {
  DispatchBatch::Group group;
  group.object = object;
  group.begin = static_cast<std::uint32_t>(out.components.size());
  if (cache != nullptr) {
    const std::vector<Component*>& list = cache->For(*object, triggers);
    out.components.insert(out.components.end(), list.begin(), list.end());
  } else {
    for (const auto& c : object->components()) {
      if (Receives(*c, triggers)) out.components.push_back(c.get());
    }
  }
  group.end = static_cast<std::uint32_t>(out.components.size());
  return group;
}

// Who hears about one side of a pair: the collider's object and the object of its body.
struct Side {
  DispatchBatch::Group groups[2];
  bool empty() const {
    return groups[0].begin == groups[0].end && groups[1].begin == groups[1].end;
  }
};

Side SideOf(Collider2D& collider, Rigidbody2D* body, bool triggers, DispatchBatch& out) {
  Side side;
  ColliderRecord* record = PhysicsWorldImpl::RecordOfCollider(collider);
  side.groups[0] =
      AppendGroup(&collider.gameObject(), record ? &record->receivers : nullptr, triggers, out);
  if (body != nullptr && &body->gameObject() != &collider.gameObject()) {
    BodyRecord* body_record = PhysicsWorldImpl::RecordOfBody(*body);
    side.groups[1] = AppendGroup(&body->gameObject(),
                                 body_record ? &body_record->receivers : nullptr, triggers, out);
  }
  return side;
}

bool HasReceivers(ColliderRecord& record, bool triggers) {
  const GameObject& object = *record.object;
  if (!record.receivers.For(object, triggers).empty()) return true;
  BodyRecord* body = record.body;
  return body != nullptr && body->rigidbody != nullptr && body->object != &object &&
         !body->receivers.For(*body->object, triggers).empty();
}

// The contact hooks of those who hear one side of a pair (as HasReceivers finds them).
std::uint8_t ReceiverHooks(ColliderRecord& record) {
  const GameObject& object = *record.object;
  std::uint8_t hooks = record.receivers.HooksOn(object);
  BodyRecord* body = record.body;
  if (body != nullptr && body->rigidbody != nullptr && body->object != &object) {
    hooks |= body->receivers.HooksOn(*body->object);
  }
  return hooks;
}

// Whether a stay matters to anyone: someone hears stays, or (collisions) the exit, which
// carries the last stay's velocity.
bool StayMatters(ColliderRecord& a, ColliderRecord& b, bool trigger) {
  const std::uint8_t wanted = trigger ? Component::kTriggerStayHook
                                      : static_cast<std::uint8_t>(Component::kCollisionStayHook |
                                                                  Component::kCollisionExitHook);
  return ((ReceiverHooks(a) | ReceiverHooks(b)) & wanted) != 0;
}

}  // namespace

const std::vector<Component*>& ContactReceivers::For(const GameObject& object, bool triggers) {
  if (!built || version != object.componentsVersion()) {
    collision.clear();
    trigger.clear();
    hooks = 0;
    for (const auto& c : object.components()) {
      const bool collisions = Receives(*c, false);
      const bool triggers_too = Receives(*c, true);
      if (collisions) collision.push_back(c.get());
      if (triggers_too) trigger.push_back(c.get());
      if (collisions || triggers_too) hooks |= c->contactHooks();
    }
    version = object.componentsVersion();
    built = true;
  }
  return triggers ? trigger : collision;
}

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const ColliderRecord* ra = RecordOf(a);
  const ColliderRecord* rb = RecordOf(b);
  if (ra == nullptr || rb == nullptr) return false;
  return layers.GetLayerCollision(ra->layer, rb->layer);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
  ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (ra == nullptr || rb == nullptr || ra->collider == nullptr || rb->collider == nullptr) return;
  const bool flipped = ra->serial > rb->serial;
  ColliderRecord& side_a = flipped ? *rb : *ra;
  ColliderRecord& side_b = flipped ? *ra : *rb;
  const PairKey key = KeyOf(*ra, *rb);
  auto it = PairSlotAt(key);
  if (it == pairs.end() || it->key != key) {
    it = pairs.insert(it, PairSlot{key, std::make_unique<ContactPair>()});
    it->pair->a = side_a.collider;
    it->pair->b = side_b.collider;
    ++side_a.collider->contact_pairs_;
    ++side_b.collider->contact_pairs_;
  }
  ContactPair& pair = *it->pair;
  if (pair.touches.empty()) {
    // A collider may have moved to another body since the pair last touched.
    pair.body_a = RigidbodyOf(side_a);
    pair.body_b = RigidbodyOf(side_b);
    if (!pair.entered) {
      pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    }
  }
  pair.touches.push_back({contact, flipped});
  if (!pair.has_begin && !pair.trigger &&
      (HasReceivers(side_a, false) || HasReceivers(side_b, false))) {
    // Velocities here are still those before the solver pushes the bodies apart.
    pair.begin_data = Collision2D{};
    bool have_velocity = false;
    Accumulate(contact, flipped, pair.begin_data, have_velocity);
    pair.has_begin = true;
  }
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
  const ColliderRecord* ra = RecordOf(contact->GetFixtureA());
  const ColliderRecord* rb = RecordOf(contact->GetFixtureB());
  if (ra == nullptr || rb == nullptr) return;
  ContactPair* pair = FindPair(KeyOf(*ra, *rb));
  if (pair == nullptr) return;
  std::erase_if(pair->touches,
                [contact](const ContactPair::Touch& t) { return t.contact == contact; });
}

std::vector<PhysicsWorldImpl::PairSlot>::iterator PhysicsWorldImpl::PairSlotAt(const PairKey& key) {
  return std::lower_bound(pairs.begin(), pairs.end(), key,
                          [](const PairSlot& slot, const PairKey& k) { return slot.key < k; });
}

ContactPair* PhysicsWorldImpl::FindPair(const PairKey& key) {
  const auto it = PairSlotAt(key);
  return it != pairs.end() && it->key == key ? it->pair.get() : nullptr;
}

// The body a collider moves with, from its record while registered (no hierarchy walk).
Rigidbody2D* PhysicsWorldImpl::BodyOf(Collider2D& c) {
  if (c.record_ != nullptr && c.record_->body != nullptr) return c.record_->body->rigidbody;
  return c.attachedRigidbody();
}

ColliderRecord* PhysicsWorldImpl::RecordOfCollider(const Collider2D& collider) {
  return collider.record_;
}

BodyRecord* PhysicsWorldImpl::RecordOfBody(const Rigidbody2D& body) {
  return body.record_;
}

void PhysicsWorldImpl::ReleasePair(ContactPair& pair) {
  if (Collider2D* a = pair.a.get()) --a->contact_pairs_;
  if (Collider2D* b = pair.b.get()) --b->contact_pairs_;
}

std::pair<std::uint64_t, std::uint64_t> PhysicsWorldImpl::ListenerStamp() const {
  return {engine != nullptr ? engine->componentChanges() : 0, collider_links};
}

void PhysicsWorldImpl::QueuePair(DispatchBatch::Kind kind, ContactPair& pair, Collider2D& a,
                                 Collider2D& b, DispatchBatch& out) {
  using Kind = DispatchBatch::Kind;
  // The common cases, settled first: both registered and nobody on either side listening,
  // or (a stay) nobody who hears stays or the exit that follows them. A pair's stay found so
  // before, with nothing changed since, is not looked at again.
  if (kind == Kind::kStay) {
    const auto stamp = ListenerStamp();
    if (engine != nullptr && pair.quiet && pair.quiet_at == stamp) {
      pair.velocity_known = false;
      return;
    }
    pair.quiet = false;
    if (a.record_ != nullptr && b.record_ != nullptr &&
        !StayMatters(*a.record_, *b.record_, pair.trigger)) {
      pair.quiet = true;
      pair.quiet_at = stamp;
      pair.velocity_known = false;
      return;
    }
  } else if (kind == Kind::kEnter && a.record_ != nullptr && b.record_ != nullptr &&
             !HasReceivers(*a.record_, pair.trigger) && !HasReceivers(*b.record_, pair.trigger)) {
    pair.velocity_known = false;
    return;
  }
  // Exits name the bodies the pair touched with; the colliders may have left them already.
  Rigidbody2D* body_a = kind == Kind::kExit ? pair.body_a.get() : BodyOf(a);
  Rigidbody2D* body_b = kind == Kind::kExit ? pair.body_b.get() : BodyOf(b);
  const std::size_t mark = out.components.size();
  const Side side_a = SideOf(a, body_a, pair.trigger, out);
  const Side side_b = SideOf(b, body_b, pair.trigger, out);
  if (side_a.empty() && side_b.empty()) {
    // Nobody listens: skip measuring. An exit heard later falls back to the body velocities.
    out.components.resize(mark);
    pair.velocity_known = false;
    return;
  }

  Collision2D data;  // side a's velocity, side b's normals (see Accumulate)
  if (!pair.trigger) {
    if (kind == Kind::kEnter && pair.has_begin) {
      data = pair.begin_data;
    } else if (kind == Kind::kExit) {
      data.relativeVelocity =
          pair.velocity_known ? pair.last_velocity : VelocityOf(body_b) - VelocityOf(body_a);
    } else {
      bool have_velocity = false;
      for (const ContactPair::Touch& t : pair.touches) {
        Accumulate(t.contact, t.flipped, data, have_velocity);
      }
    }
    if (kind != Kind::kExit) {
      pair.last_velocity = data.relativeVelocity;
      pair.velocity_known = true;
    }
  }

  auto add = [&](const Side& side, Collider2D& self, Collider2D& other, Rigidbody2D* self_body,
                 Rigidbody2D* other_body, bool is_a) {
    if (side.empty()) return;
    DispatchBatch::Item& item = out.items.emplace_back();
    item.kind = kind;
    item.trigger = pair.trigger;
    item.other = &other;
    item.groups[0] = side.groups[0];
    item.groups[1] = side.groups[1];
    if (pair.trigger) return;
    item.data = data;
    if (is_a) {
      // Side a sees normals from b towards itself.
      for (int i = 0; i < item.data.contactCount; ++i) {
        ContactPoint2D& p = item.data.contacts[static_cast<std::size_t>(i)];
        p.normal = -p.normal;
      }
    } else {
      // Side b sees the other's velocity minus its own.
      item.data.relativeVelocity = -item.data.relativeVelocity;
    }
    Orient(item.data, self, other, self_body, other_body);
  };
  add(side_a, a, b, body_a, body_b, true);
  add(side_b, b, a, body_b, body_a, false);
}

void PhysicsWorldImpl::Deliver(const DispatchBatch& batch) {
  using Kind = DispatchBatch::Kind;
  for (const DispatchBatch::Item& item : batch.items) {
    Collider2D& other = *item.other;
    for (const DispatchBatch::Group& group : item.groups) {
      GameObject* receiver = group.object;
      if (group.begin == group.end || receiver == nullptr || receiver->destroyPending() ||
          !receiver->activeInHierarchy()) {
        continue;
      }
      // Components added by handlers hear from the next step on; destroyed ones stay alive
      // until the frame ends, so these pointers hold for the whole delivery.
      for (std::uint32_t i = group.begin; i < group.end; ++i) {
        Component* c = batch.components[i];
        if (!c->isActiveAndEnabled()) continue;
        if (item.trigger) {
          switch (item.kind) {
            case Kind::kEnter:
              c->OnTriggerEnter2D(other);
              break;
            case Kind::kStay:
              c->OnTriggerStay2D(other);
              break;
            case Kind::kExit:
              c->OnTriggerExit2D(other);
              break;
          }
        } else {
          switch (item.kind) {
            case Kind::kEnter:
              c->OnCollisionEnter2D(item.data);
              break;
            case Kind::kStay:
              c->OnCollisionStay2D(item.data);
              break;
            case Kind::kExit:
              c->OnCollisionExit2D(item.data);
              break;
          }
        }
      }
    }
  }
}

void PhysicsWorldImpl::DispatchContacts() {
  using Kind = DispatchBatch::Kind;
  batch.Clear();
  // Ended pairs leave as the walk passes; the rest close up behind them in the same order.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ContactPair& pair = *pairs[i].pair;
    const bool touching = !pair.touches.empty();
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    const bool alive = a != nullptr && b != nullptr;  // else nobody is left to tell
    if (!pair.entered) {
      pair.entered = true;
      if (alive) QueuePair(Kind::kEnter, pair, *a, *b, batch);
    } else if (touching && alive) {
      QueuePair(Kind::kStay, pair, *a, *b, batch);
    }
    if (!touching) {
      if (alive) QueuePair(Kind::kExit, pair, *a, *b, batch);
      ReleasePair(pair);
      continue;
    }
    if (kept != i) pairs[kept] = std::move(pairs[i]);
    ++kept;
  }
  pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
  if (!batch.items.empty()) Deliver(batch);
  batch.Clear();
}

void PhysicsWorldImpl::EndPairsOf(Collider2D& collider) {
  if (tearing_down) return;
  DispatchBatch exits;  // its own: this runs while objects are destroyed, not in a dispatch
  std::size_t kept = 0;
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    ContactPair& pair = *pairs[i].pair;
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (collider.contact_pairs_ > 0 && (a == &collider || b == &collider)) {
      if (pair.entered && a != nullptr && b != nullptr)
        QueuePair(DispatchBatch::Kind::kExit, pair, *a, *b, exits);
      ReleasePair(pair);
      continue;
    }
    if (kept != i) pairs[kept] = std::move(pairs[i]);
    ++kept;
  }
  pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(kept), pairs.end());
  Deliver(exits);
}

}  // namespace engine
