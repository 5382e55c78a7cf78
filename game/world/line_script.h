#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class EdgeCollider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace inkway {

// The drawn line: its accepted points, its renderer and its colliders. Points are world
// positions and double as local offsets, because the line object sits under the drawer at the
// world origin without rotation or scale. Each accepted point adds a circle collider, and the
// edge collider runs through all points, so the released line is solid along its whole length.
class LineScript : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Ref<engine::EdgeCollider2D> edgeCollider;
  engine::Ref<engine::Rigidbody2D> rigidBody;
  std::vector<engine::Vec2> points;
  int pointsCount = 0;
  float pointsMinDistance = 0.1f;
  float circleColliderRadius = 0.05f;

  // Appends the point unless it lies closer than pointsMinDistance to the last one.
  void AddPoint(engine::Vec2 newPoint);
  // x and y of the renderer's last position.
  engine::Vec2 GetLastPoint() const;
  // Kinematic while drawing; a normal dynamic body once released.
  void UsePhysics(bool usePhysics);
  void SetLineWidth(float width);

  static void Reflect(engine::TypeBuilder<LineScript>& t);
};

}  // namespace inkway
