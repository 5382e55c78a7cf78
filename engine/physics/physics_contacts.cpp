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

Collision2D Measure(const ContactPair& pair) {
  Collision2D data;
  bool have_velocity = false;
  for (const ContactPair::Touch& t : pair.touches) {
    Accumulate(t.contact, t.flipped, data, have_velocity);
  }
  return data;
}

// `ab` holds the velocity of b minus a and normals from a towards b. Each receiver wants the
// other's velocity minus its own and normals pointing from the other towards itself.
Collision2D ViewOfA(const Collision2D& ab) {
  Collision2D view = ab;
  for (int i = 0; i < view.contactCount; ++i) {
    auto& p = view.contacts[static_cast<std::size_t>(i)];
    p.normal = -p.normal;
  }
  return view;
}

Collision2D ViewOfB(const Collision2D& ab) {
  Collision2D view = ab;
  view.relativeVelocity = -ab.relativeVelocity;
  return view;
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

void PhysicsWorldImpl::DispatchContacts() {
  using Kind = DispatchItem::Kind;
  dispatch.clear();
  auto add = [this](Kind kind, const ContactPair& pair, const Collision2D& ab) {
    dispatch.push_back({kind, pair.trigger, pair.a, pair.b, ViewOfA(ab)});
    dispatch.push_back({kind, pair.trigger, pair.b, pair.a, ViewOfB(ab)});
  };
  for (auto it = pairs.begin(); it != pairs.end();) {
    ContactPair& pair = it->second;
    const bool touching = !pair.touches.empty();
    if (!pair.entered) {
      pair.entered = true;
      pair.last_data =
          pair.has_begin ? pair.begin_data : (touching ? Measure(pair) : Collision2D{});
      add(Kind::kEnter, pair, pair.last_data);
    } else if (touching) {
      if (!pair.trigger) pair.last_data = Measure(pair);
      add(Kind::kStay, pair, pair.last_data);
    }
    if (!touching) {
      Collision2D last = pair.last_data;
      last.contactCount = 0;
      add(Kind::kExit, pair, last);
      it = pairs.erase(it);
      continue;
    }
    ++it;
  }

  for (std::size_t i = 0; i < dispatch.size(); ++i) {
    DispatchItem& item = dispatch[i];
    Collider2D* self = item.self.get();
    Collider2D* other = item.other.get();
    if (self == nullptr || other == nullptr) continue;  // one side is gone: nobody to tell

    Collision2D& data = item.data;
    data.collider = other;
    data.otherCollider = self;
    data.rigidbody = other->attachedRigidbody();
    data.otherRigidbody = self->attachedRigidbody();
    data.gameObject = &other->gameObject();
    data.transform = &other->transform();

    GameObject* receivers[2] = {&self->gameObject(), nullptr};
    if (data.otherRigidbody != nullptr && &data.otherRigidbody->gameObject() != receivers[0]) {
      receivers[1] = &data.otherRigidbody->gameObject();
    }
    for (GameObject* receiver : receivers) {
      if (receiver == nullptr || receiver->destroyPending() || !receiver->activeInHierarchy()) {
        continue;
      }
      // Handlers may add components; destroyed ones stay alive until the frame ends.
      scratch.clear();
      for (const auto& c : receiver->components()) scratch.push_back(c.get());
      for (Component* c : scratch) {
        if (!c->isActiveAndEnabled() || item.other.get() == nullptr) continue;
        if (item.trigger) {
          switch (item.kind) {
            case Kind::kEnter:
              c->OnTriggerEnter2D(*other);
              break;
            case Kind::kStay:
              c->OnTriggerStay2D(*other);
              break;
            case Kind::kExit:
              c->OnTriggerExit2D(*other);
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
