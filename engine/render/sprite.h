#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

// A picture to draw: a texture (or a part of it) with its size in world units and its pivot
// (0..1 across the picture, y up: {0.5, 0} is bottom centre). texture 0 draws a flat quad.
// slice_border (texture pixels, all four sides) marks a nine-slice picture such as a panel,
// so UI images can stretch the middle and keep the corners.
struct Sprite {
  std::string name;
  TextureId texture = 0;
  int texture_width = 0;
  int texture_height = 0;
  Vec2 size{1.f, 1.f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 uv_min{0.f, 0.f};
  Vec2 uv_max{1.f, 1.f};
  float slice_border = 0.f;

  bool valid() const { return texture != 0; }
};

}  // namespace engine
