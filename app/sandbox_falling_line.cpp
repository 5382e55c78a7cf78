/*
 * Builds a scene where one list of points gives a falling line both its collision shape and its
 * picture, with a barrel dropped from above it.
 */
#include <vector>

#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefab/engine_components.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace inkway {
namespace {

// Half the stroke width: the collider is as thick as the line looks.
constexpr float kLineRadius = 0.12f;

}  // namespace

// A drawn line (a thick polyline body) drops onto the ground, and a barrel lands on it.
void BuildFallingLineSandbox(engine::Engine& engine) {
  EnsureSandboxServices(engine);
  // The box is 2 high and centred at y = -4, so its top, where things land, is at y = -3.
  CreateStaticBox(engine, "Ground", {0.f, -4.f}, {12.f, 2.f}, 0.f, {0.36f, 0.62f, 0.3f, 1.f});

  engine::GameObject* line = engine.CreateObject("Line");
  line->transform().SetLocalPosition(engine::Vec2{0.f, 1.5f});
  // A negative angle turns clockwise, so the line starts with its right side tilted down.
  line->transform().SetLocalEulerZ(-8.f);
  const std::vector<engine::Vec2> stroke = {{-2.f, 0.3f},  {-1.2f, -0.2f}, {-0.3f, 0.1f},
                                            {0.6f, -0.3f}, {1.4f, 0.f},    {2.f, 0.5f}};
  auto* body = line->AddComponent<engine::Rigidbody2D>();
  body->SetUseAutoMass(true);
  auto* edge = line->AddComponent<engine::EdgeCollider2D>();
  // The points are relative to the Line object, and the renderer below gets the same list. Change
  // them in one place so shape and picture stay matched.
  edge->SetPoints(stroke);
  edge->SetEdgeRadius(kLineRadius);
  edge->SetFriction(0.6f);
  auto* ink = line->AddComponent<engine::LineRenderer>();
  // Local points make the drawn line move and turn with the body; world points would stay where
  // they were.
  ink->SetUseWorldSpace(false);
  ink->SetPositions(stroke);
  // The edge radius reaches 0.12 to either side of the points, so the matching width is 0.24.
  ink->SetWidth(2.f * kLineRadius);
  ink->SetColor({0.1f, 0.1f, 0.14f, 1.f});
  ink->SetSortingOrder(1);

  engine::GameObject* barrel = engine.CreateObject("Barrel");
  // Starts 2.5 above the line's origin and within its x range of about -2 to 2, so it comes down
  // on the line.
  barrel->transform().SetLocalPosition(engine::Vec2{0.4f, 4.f});
  barrel->AddComponent<engine::Rigidbody2D>();
  const engine::Sprite art = engine::ArtSprite(engine, "barrel");
  barrel->AddComponent<engine::BoxCollider2D>()->SetSize(art.size);
  barrel->AddComponent<engine::SpriteRenderer>()->SetSprite(art);
}

}  // namespace inkway
