/*
 * Turns a sprite and its object's transform into a textured quad. WorldCorners places the corners
 * in world space; Draw maps them through the camera, pairs them with texture coordinates and sends
 * both triangles to the backend in one flush per sprite.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/triangle_batch.h"

namespace engine {

void SpriteRenderer::WorldCorners(Vec2 (&out)[4]) const {
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Vec2 size{sprite_.size.x * scale.x, sprite_.size.y * scale.y};
  // Puts the pivot at the local origin, so it lands on the object's position and rotation turns
  // about it. Size 2 by 4 with pivot {0.5, 0} at scale 1 gives lo {-1, 0} and hi {1, 4}.
  const Vec2 lo{-sprite_.pivot.x * size.x, -sprite_.pivot.y * size.y};
  const Vec2 hi{lo.x + size.x, lo.y + size.y};
  const Vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  const Vec2 origin = t.position().xy();
  const float angle = t.eulerZ();
  for (int i = 0; i < 4; ++i) out[i] = origin + Rotate(local[i], angle);
}

void SpriteRenderer::Draw(const RenderContext& context) {
  if (color_.a <= 0.f || sprite_.size.x == 0.f || sprite_.size.y == 0.f) return;
  Vec2 world[4];
  WorldCorners(world);
  // Texture rows run top-down: the quad's top-left corner takes uv_min.
  float u0 = sprite_.uv_min.x;
  float u1 = sprite_.uv_max.x;
  float v0 = sprite_.uv_min.y;
  float v1 = sprite_.uv_max.y;
  // Flipping swaps texture coordinates only, so the picture mirrors inside the same quad, whatever
  // the pivot.
  if (flip_x_) std::swap(u0, u1);
  if (flip_y_) std::swap(v0, v1);
  TriangleBatch batch;
  const int tl = batch.AddVertex(context.camera.WorldToOutput(world[3]), color_, {u0, v0});
  const int tr = batch.AddVertex(context.camera.WorldToOutput(world[2]), color_, {u1, v0});
  const int br = batch.AddVertex(context.camera.WorldToOutput(world[1]), color_, {u1, v1});
  const int bl = batch.AddVertex(context.camera.WorldToOutput(world[0]), color_, {u0, v1});
  batch.AddTriangle(tl, tr, br);
  batch.AddTriangle(tl, br, bl);
  batch.Flush(context.backend, sprite_.texture);
}

}  // namespace engine
