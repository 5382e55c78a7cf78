#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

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

}  // namespace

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
  ContactPair& pair = pairs[KeyOf(*ra, *rb)];
  if (!pair.a) {
    pair.a = flipped ? rb->collider : ra->collider;
    pair.b = flipped ? ra->collider : rb->collider;
  }
  if (pair.touches.empty() && !pair.entered) {
    pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  }
  pair.touches.push_back({contact, flipped});
  if (!pair.has_begin && !pair.trigger) {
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
  auto it = pairs.find(KeyOf(*ra, *rb));
  if (it == pairs.end()) return;
  std::erase_if(it->second.touches,
                [contact](const ContactPair::Touch& t) { return t.contact == contact; });
}

namespace {

void Orient(Collision2D& data, Collider2D& self, Collider2D& other, Rigidbody2D* self_body,
            Rigidbody2D* other_body) {
  data.collider = &other;
  data.otherCollider = &self;
  data.rigidbody = other_body;
  data.otherRigidbody = self_body;
  data.gameObject = &other.gameObject();
  data.transform = &other.transform();
}

}  // namespace

// The body a collider moves with, from its record while registered (no hierarchy walk).
Rigidbody2D* PhysicsWorldImpl::BodyOf(Collider2D& c) {
  if (c.record_ != nullptr && c.record_->body != nullptr) return c.record_->body->rigidbody;
  return c.attachedRigidbody();
}

void PhysicsWorldImpl::DispatchContacts() {
  using Kind = DispatchItem::Kind;
  dispatch.clear();
  // Both sides' items are built before any handler runs; objects destroyed by a handler stay
  // alive until the frame ends, so the raw pointers hold for the whole dispatch.
  auto add = [this](Kind kind, const ContactPair& pair, Collider2D* a, Collider2D* b,
                    const Collision2D* begin) -> Vec2 {
    // The second item copies the first, so it must not move while being copied.
    if (dispatch.capacity() < dispatch.size() + 2) {
      dispatch.reserve(std::max<std::size_t>(2 * dispatch.capacity(), 16));
    }
    DispatchItem& ia = dispatch.emplace_back();
    ia.kind = kind;
    ia.trigger = pair.trigger;
    ia.self = a;
    ia.other = b;
    if (!pair.trigger) {
      if (begin != nullptr) {
        ia.data = *begin;
      } else if (kind == Kind::kStay) {
        ia.data.contactCount = 0;
        bool have_velocity = false;
        for (const ContactPair::Touch& t : pair.touches) {
          Accumulate(t.contact, t.flipped, ia.data, have_velocity);
        }
      } else {
        ia.data.contactCount = 0;
        ia.data.relativeVelocity = pair.last_velocity;
      }
    }
    DispatchItem& ib = dispatch.emplace_back(ia);
    ib.self = b;
    ib.other = a;
    if (!pair.trigger) {
      DispatchItem& first = dispatch[dispatch.size() - 2];
      // Side a sees normals from b towards itself; side b sees the other's velocity minus its own.
      for (int i = 0; i < first.data.contactCount; ++i) {
        auto& p = first.data.contacts[static_cast<std::size_t>(i)];
        p.normal = -p.normal;
      }
      ib.data.relativeVelocity = -first.data.relativeVelocity;
      return first.data.relativeVelocity;
    }
    return Vec2{};
  };
  for (auto it = pairs.begin(); it != pairs.end();) {
    ContactPair& pair = it->second;
    const bool touching = !pair.touches.empty();
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    const bool alive = a != nullptr && b != nullptr;  // else nobody is left to tell
    if (!pair.entered) {
      pair.entered = true;
      if (alive) {
        Collision2D measured;
        if (!pair.has_begin && touching && !pair.trigger) {
          bool have_velocity = false;
          for (const ContactPair::Touch& t : pair.touches) {
            Accumulate(t.contact, t.flipped, measured, have_velocity);
          }
        }
        pair.last_velocity =
            add(Kind::kEnter, pair, a, b, pair.has_begin ? &pair.begin_data : &measured);
      }
    } else if (touching && alive) {
      pair.last_velocity = add(Kind::kStay, pair, a, b, nullptr);
    }
    if (!touching) {
      if (alive) add(Kind::kExit, pair, a, b, nullptr);
      it = pairs.erase(it);
      continue;
    }
    ++it;
  }

  for (std::size_t i = 0; i < dispatch.size(); ++i) {
    DispatchItem& item = dispatch[i];
    Collider2D& self = *item.self;
    Collider2D& other = *item.other;
    Rigidbody2D* self_body = BodyOf(self);
    Collision2D& data = item.data;
    if (!item.trigger) Orient(data, self, other, self_body, BodyOf(other));

    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    if (self_body != nullptr && &self_body->gameObject() != receivers[0]) {
      receivers[1] = &self_body->gameObject();
    }
    for (GameObject* receiver : receivers) {
      if (receiver == nullptr || receiver->destroyPending() || !receiver->activeInHierarchy()) {
        continue;
      }
      // Handlers may add components; those added now hear from the next step on.
      scratch.clear();
      for (const auto& c : receiver->components()) scratch.push_back(c.get());
      for (Component* c : scratch) {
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
              c->OnCollisionEnter2D(data);
              break;
            case Kind::kStay:
              c->OnCollisionStay2D(data);
              break;
            case Kind::kExit:
              c->OnCollisionExit2D(data);
              break;
          }
        }
      }
    }
  }
  dispatch.clear();
}

}  // namespace engine
