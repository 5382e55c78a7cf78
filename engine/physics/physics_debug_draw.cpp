/*
 * Draws the physics world as coloured line segments handed to a callback. DebugDraw walks Box2D's
 * body list, picks a colour from each body's type and sleep state, and passes its fixtures to
 * DrawFixture, which moves them from body space to world space and uses Arc for curves. Joints
 * come last. Nothing is stored between calls.
 */
#include <cmath>
#include <numbers>

#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_impl.h"

namespace engine {

namespace {

constexpr int kCircleSegments = 16;
constexpr Color kStatic{0.5f, 0.9f, 0.5f, 1.f};
constexpr Color kKinematic{0.5f, 0.5f, 0.9f, 1.f};
constexpr Color kDynamic{0.9f, 0.7f, 0.7f, 1.f};
constexpr Color kSleeping{0.6f, 0.6f, 0.6f, 1.f};
constexpr Color kTrigger{0.9f, 0.9f, 0.3f, 1.f};
constexpr Color kJoint{0.5f, 0.8f, 0.8f, 1.f};

using Emit = std::function<void(const PhysicsWorld::DebugSegment&)>;

// Approximates the arc with straight chords between evenly spaced angles in radians; a full circle
// in 16 segments turns 22.5 degrees per chord.
void Arc(const Emit& emit, Vec2 c, float r, float from, float to, int segments, Color color) {
  Vec2 prev = c + Vec2{std::cos(from), std::sin(from)} * r;
  for (int i = 1; i <= segments; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 next = c + Vec2{std::cos(a), std::sin(a)} * r;
    emit({prev, next, color});
    prev = next;
  }
}

void DrawFixture(const Emit& emit, const b2Fixture& f, const b2Transform& xf, Color color) {
  auto world = [&](const b2Vec2& p) {
    return FromB2(b2Mul(xf, p));
  };
  switch (f.GetType()) {
    case b2Shape::e_circle: {
      const auto* s = static_cast<const b2CircleShape*>(f.GetShape());
      const Vec2 c = world(s->m_p);
      Arc(emit, c, s->m_radius, 0.f, 2.f * std::numbers::pi_v<float>, kCircleSegments, color);
      // A spoke along the body's local x axis makes the rotation of a circle visible.
      const Vec2 axis = FromB2(b2Mul(xf.q, b2Vec2(1.f, 0.f)));
      emit({c, c + axis * s->m_radius, color});
      break;
    }
    case b2Shape::e_polygon: {
      const auto* s = static_cast<const b2PolygonShape*>(f.GetShape());
      const int n = s->m_count;
      // Box2D gives ordinary polygons a thin skin of b2_polygonRadius. Only a radius above 1.5
      // times that counts as real rounding; otherwise the plain outline is drawn.
      const float r = s->m_radius > 1.5f * b2_polygonRadius ? s->m_radius : 0.f;
      for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const Vec2 normal = FromB2(b2Mul(xf.q, s->m_normals[i]));
        const Vec2 a = world(s->m_vertices[i]) + normal * r;
        const Vec2 b = world(s->m_vertices[j]) + normal * r;
        emit({a, b, color});
        if (r > 0.f) {
          // Rounded corner at vertex j, between this edge's normal and the next one's.
          const Vec2 next = FromB2(b2Mul(xf.q, s->m_normals[j]));
          float from = std::atan2(normal.y, normal.x);
          float to = std::atan2(next.y, next.x);
          // atan2 jumps from 180 to -180 degrees. With normals at 170 and -100, adding a full turn
          // makes the end 260, so the arc sweeps 90 degrees counter-clockwise around the corner
          // instead of 270 backwards.
          if (to < from) to += 2.f * std::numbers::pi_v<float>;
          Arc(emit, world(s->m_vertices[j]), r, from, to, 4, color);
        }
      }
      break;
    }
    case b2Shape::e_edge: {
      const auto* s = static_cast<const b2EdgeShape*>(f.GetShape());
      emit({world(s->m_vertex1), world(s->m_vertex2), color});
      break;
    }
    default:
      break;
  }
}

}  // namespace

void PhysicsWorld::DebugDraw(const Emit& emit) const {
  if (!debug_draw_ || !emit) return;
  for (const b2Body* b = impl_->world.GetBodyList(); b != nullptr; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    // Type is tested before sleep, so the sleeping colour appears only on dynamic bodies; a sensor
    // fixture overrides the body's colour below.
    Color color = kDynamic;
    if (b->GetType() == b2_staticBody)
      color = kStatic;
    else if (b->GetType() == b2_kinematicBody)
      color = kKinematic;
    else if (!b->IsAwake())
      color = kSleeping;
    for (const b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
      DrawFixture(emit, *f, b->GetTransform(), f->IsSensor() ? kTrigger : color);
    }
  }
  // Joint anchors are only readable through non-const joints.
  auto& world = const_cast<b2World&>(impl_->world);
  for (b2Joint* j = world.GetJointList(); j != nullptr; j = j->GetNext()) {
    const Vec2 a = FromB2(j->GetAnchorA());
    const Vec2 b = FromB2(j->GetAnchorB());
    // Three segments per joint: each body's origin to its own anchor, and one between the anchors,
    // which has no length when they coincide.
    emit({FromB2(j->GetBodyA()->GetPosition()), a, kJoint});
    emit({a, b, kJoint});
    emit({FromB2(j->GetBodyB()->GetPosition()), b, kJoint});
  }
}

}  // namespace engine
