/*
 * Grows a line point by point and keeps the point list, the renderer and the colliders in step.
 * The width should be set before the first point, since circles already added keep the radius they
 * were given. UsePhysics then switches the body between being drawn and moving freely.
 */
#include "game/world/line_script.h"

#include "engine/core/game_object.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"

namespace inkway {

void LineScript::AddPoint(engine::Vec2 newPoint) {
  // The first point is taken without a distance test. With a minimum of 0.1, a step of 0.05 is
  // dropped and one of 0.2 is kept.
  if (pointsCount > 0 && (newPoint - GetLastPoint()).Length() < pointsMinDistance) return;
  points.push_back(newPoint);
  ++pointsCount;

  auto* circle = gameObject().AddComponent<engine::CircleCollider2D>();
  if (edgeCollider) {
    // The circles are the same surface as the edge: same grip, same bounce.
    circle->SetFriction(edgeCollider->friction());
    circle->SetBounciness(edgeCollider->bounciness());
    circle->SetDensity(edgeCollider->density());
  }
  circle->SetOffset(newPoint);
  circle->SetRadius(circleColliderRadius);

  if (lineRenderer) {
    lineRenderer->SetPositionCount(pointsCount);
    lineRenderer->SetPosition(pointsCount - 1, newPoint);
  }
  // An edge needs at least two points, so a single point has only its circle. The whole list is
  // passed again each time.
  if (pointsCount > 1 && edgeCollider) edgeCollider->SetPoints(points);
}

engine::Vec2 LineScript::GetLastPoint() const {
  // Without a renderer, or before it has positions, the point list answers instead, and an empty
  // list gives a default vector.
  if (!lineRenderer || lineRenderer->positionCount() == 0) {
    return points.empty() ? engine::Vec2{} : points.back();
  }
  return lineRenderer->GetPosition(lineRenderer->positionCount() - 1);
}

void LineScript::UsePhysics(bool usePhysics) {
  if (!rigidBody) return;
  rigidBody->SetBodyType(usePhysics ? engine::RigidbodyType2D::kDynamic
                                    : engine::RigidbodyType2D::kKinematic);
}

void LineScript::SetLineWidth(float width) {
  if (lineRenderer) {
    lineRenderer->SetStartWidth(width);
    lineRenderer->SetEndWidth(width);
  }
  circleColliderRadius = width * 0.5f;
  if (edgeCollider) edgeCollider->SetEdgeRadius(width * 0.5f);
}

void LineScript::Reflect(engine::TypeBuilder<LineScript>& t) {
  t.Field("lineRenderer", &LineScript::lineRenderer)
      .Field("edgeCollider", &LineScript::edgeCollider)
      .Field("rigidBody", &LineScript::rigidBody)
      .Field("pointsMinDistance", &LineScript::pointsMinDistance)
      .Field("circleColliderRadius", &LineScript::circleColliderRadius);
}

}  // namespace inkway
