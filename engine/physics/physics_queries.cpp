/*
 * Answers circle casts, overlaps and ray casts against the Box2D world. Circle casts collect
 * fixtures by bounding box, test each one exactly, then reduce the hits to one per collider; the
 * overlap and single-circle queries are built on that result. Rays use Box2D's own ray cast. Both
 * paths flush first, so that edits made since the last step count, and both filter by layer mask
 * and trigger setting.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {

// Borrowed pointers, good for one query only: a later Flush may rebuild the fixtures.
struct Candidate {
  b2Fixture* fixture;
  ColliderRecord* record;
};

class Gather : public b2QueryCallback {
 public:
  Gather(std::uint32_t mask, bool triggers, std::vector<Candidate>& out)
      : mask_(mask), triggers_(triggers), out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    ColliderRecord* r = PhysicsWorldImpl::RecordOf(fixture);
    // True means carry on with the query; false would end it. The collider is null when it was
    // unregistered during a step and its fixtures still await the deferred removal.
    if (r == nullptr || r->collider == nullptr) return true;
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (!PhysicsLayers::Valid(r->layer) || ((mask_ >> r->layer) & 1u) == 0) return true;
    if (fixture->IsSensor() && !triggers_) return true;
    out_.push_back({fixture, r});
    return true;
  }

 private:
  std::uint32_t mask_;
  bool triggers_;
  std::vector<Candidate>& out_;
};

RaycastHit2D MakeHit(const ColliderRecord& r) {
  RaycastHit2D hit;
  hit.collider = r.collider;
  hit.rigidbody = r.collider->attachedRigidbody();
  return hit;
}

// Box around the whole sweep: from (0, 0) to (3, 0) with radius 1 it spans (-1, -1) to (4, 1). A
// diagonal sweep gets spare corners, which the exact tests weed out.
b2AABB CircleBounds(Vec2 a, Vec2 b, float radius) {
  b2AABB box;
  box.lowerBound = {std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
  box.upperBound = {std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
  return box;
}

// Keeps the earliest hit of each collider, sorted by distance.
void KeepBestPerCollider(std::vector<RaycastHit2D>& hits) {
  // Once sorted, the first entry of a collider is its earliest hit. Stability keeps ties in the
  // order they were gathered.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
    return x.fraction < y.fraction;
  });
  std::vector<RaycastHit2D> unique;
  for (const RaycastHit2D& h : hits) {
    const bool seen = std::any_of(unique.begin(), unique.end(),
                                  [&](const RaycastHit2D& u) { return u.collider == h.collider; });
    if (!seen) unique.push_back(h);
  }
  hits = std::move(unique);
}

}  // namespace

std::vector<RaycastHit2D> PhysicsWorld::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                      float distance, std::uint32_t layer_mask) {
  std::vector<RaycastHit2D> hits;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(radius) ||
      !std::isfinite(distance) || !std::isfinite(direction.x) || !std::isfinite(direction.y)) {
    return hits;
  }
  impl_->Flush();
  radius = std::max(radius, 0.f);
  const Vec2 dir = direction.Normalized();
  // Without a direction or a positive distance the cast becomes an overlap test at the origin,
  // which is what OverlapCircleAll relies on.
  const bool sweep = dir.Length() > 0.f && distance > 0.f;
  const Vec2 translation = sweep ? dir * distance : Vec2{};
  std::vector<Candidate> candidates;
  Gather gather(layer_mask, queries_hit_triggers_, candidates);
  impl_->world.QueryAABB(&gather, CircleBounds(origin, origin + translation, radius));

  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at_origin;
  at_origin.Set(ToB2(origin), 0.f);
  for (const Candidate& c : candidates) {
    const b2Shape* shape = c.fixture->GetShape();
    const b2Transform& xf = c.fixture->GetBody()->GetTransform();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2DistanceInput din;
      din.proxyA.Set(shape, child);
      din.proxyB.Set(&circle, 0);
      din.transformA = xf;
      din.transformB = at_origin;
      // Measures between surfaces, not cores: circles of radius 0.5 and 1 with centres 1.2 apart
      // give distance 0.
      din.useRadii = true;
      b2SimplexCache cache;
      // An empty cache means a cold start; b2Distance reads the count, so it must be set.
      cache.count = 0;
      b2DistanceOutput dout;
      b2Distance(&dout, &cache, &din);
      // No later child can beat a hit at the start, hence the break below. Fraction and distance
      // keep their default values.
      if (dout.distance < 10.f * b2_epsilon) {
        // Already touching at the start.
        RaycastHit2D hit = MakeHit(*c.record);
        hit.point = FromB2(dout.pointA);
        hit.normal = (origin - hit.point).Normalized();
        hit.centroid = origin;
        hits.push_back(hit);
        break;
      }
      if (!sweep) continue;
      b2ShapeCastInput in;
      in.proxyA.Set(shape, child);
      in.proxyB.Set(&circle, 0);
      in.transformA = xf;
      in.transformB = at_origin;
      // The circle is proxy B, so it moves while the fixture stays still, and lambda is the part
      // of this translation covered at impact.
      in.translationB = ToB2(translation);
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in) || out.lambda > 1.f) continue;
      RaycastHit2D hit = MakeHit(*c.record);
      hit.fraction = out.lambda;
      // The direction has unit length, so lambda 0.25 over a distance of 10 gives 2.5.
      hit.distance = out.lambda * distance;
      hit.point = FromB2(out.point);
      hit.normal = FromB2(out.normal);
      hit.centroid = origin + translation * out.lambda;
      hits.push_back(hit);
    }
  }
  KeepBestPerCollider(hits);
  return hits;
}

RaycastHit2D PhysicsWorld::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                      std::uint32_t layer_mask) {
  std::vector<RaycastHit2D> hits = CircleCastAll(origin, radius, direction, distance, layer_mask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 point, float radius,
                                                        std::uint32_t layer_mask) {
  std::vector<Collider2D*> out;
  for (const RaycastHit2D& h : CircleCastAll(point, radius, {}, 0.f, layer_mask)) {
    out.push_back(h.collider);
  }
  return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 point, float radius, std::uint32_t layer_mask) {
  // These hits all have the same fraction, so the first one is the first gathered, not the
  // nearest.
  std::vector<Collider2D*> all = OverlapCircleAll(point, radius, layer_mask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance,
                                   std::uint32_t layer_mask) {
  const Vec2 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (dir.Length() == 0.f || !(distance > 0.f) || !std::isfinite(distance)) return {};
  impl_->Flush();
  class Closest : public b2RayCastCallback {
   public:
    Closest(std::uint32_t mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      ColliderRecord* r = PhysicsWorldImpl::RecordOf(fixture);
      // Returning -1 makes Box2D ignore this fixture and leave the ray's length as it was.
      if (r == nullptr || r->collider == nullptr) return -1.f;
      if (!PhysicsLayers::Valid(r->layer) || ((mask_ >> r->layer) & 1u) == 0) return -1.f;
      if (fixture->IsSensor() && !triggers_) return -1.f;
      hit = MakeHit(*r);
      hit.point = FromB2(point);
      hit.normal = FromB2(normal);
      hit.fraction = fraction;
      // Clips the ray to this hit. Fixtures arrive in no set order, but later reports can't lie
      // farther away, so the last hit stored is the closest.
      return fraction;
    }
    RaycastHit2D hit;

   private:
    std::uint32_t mask_;
    bool triggers_;
  } callback(layer_mask, queries_hit_triggers_);
  const Vec2 end = origin + dir * distance;
  // Unlike a circle cast, a ray that starts inside a circle or polygon does not report that shape.
  impl_->world.RayCast(&callback, ToB2(origin), ToB2(end));
  if (callback.hit) {
    callback.hit.distance = callback.hit.fraction * distance;
    callback.hit.centroid = callback.hit.point;
  }
  return callback.hit;
}

}  // namespace engine
