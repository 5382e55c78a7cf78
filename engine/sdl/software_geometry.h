#pragma once

#include <SDL.h>

#include <span>

namespace engine::software {

// What SDL 2's software renderer makes of a list of triangles, in order: two triangles in a
// row that share two corners and form an upright rectangle of one colour become one rectangle
// (a copy of part of the texture, or a blended fill); the rest stay triangles.
class GeometryPieces {
 public:
  virtual ~GeometryPieces() = default;
  virtual void Triangle(int k0, int k1, int k2) = 0;
  // Always blended: the renderer switches its draw blend mode to blending for these, and keeps
  // it so for the triangles that follow in the same list.
  virtual void FilledRect(const SDL_FRect& rect, SDL_Color color) = 0;
  // `flip`: SDL_RendererFlip flags.
  virtual void CopiedRect(const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color, int flip) = 0;
};

// `tex_w`/`tex_h` 0: untextured.
void SplitGeometry(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int tex_w,
                   int tex_h, GeometryPieces& out);

}  // namespace engine::software
