#pragma once

#include <span>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Collects coloured triangles for one DrawTriangles call, with the shape helpers every
// renderer needs. Coordinates are whatever space the caller chose (output pixels for the
// backend); widths are in the same space.
class TriangleBatch {
 public:
  void Clear();
  bool empty() const { return indices_.empty(); }
  std::span<const RenderVertex> vertices() const { return vertices_; }
  std::span<const int> indices() const { return indices_; }

  int AddVertex(Vec2 p, Color c, Vec2 uv = {});
  void AddTriangle(int a, int b, int c);
  // Corners in order around the quad (either winding); uv spans the whole texture.
  void AddQuad(const Vec2 (&corners)[4], Color c, bool flip_u = false, bool flip_v = false);
  void AddCircle(Vec2 center, float radius, Color c, int segments = 0);
  // Filled convex polygon (fan from the first point).
  void AddConvexPolygon(std::span<const Vec2> points, Color c);
  // A fan from `center` round from `from` to `to` (points at one distance from it), turning
  // `turn` radians (positive: from x towards y), in as many steps as a circle of that radius
  // takes over the same angle.
  void AddArc(Vec2 center, Vec2 from, Vec2 to, float turn, Color c);
  // Thick polyline: one quad per segment plus round joins and caps. Width goes linearly from
  // start_width to end_width along the line's length; colours likewise.
  void AddPolyline(std::span<const Vec2> points, float start_width, float end_width,
                   Color start_color, Color end_color, bool closed = false);
  void AddPolyline(std::span<const Vec2> points, float width, Color c, bool closed = false) {
    AddPolyline(points, width, width, c, c, closed);
  }
  void AddLine(Vec2 a, Vec2 b, float width, Color c);

  // Sends everything to the backend (if anything) and clears.
  void Flush(RenderBackend& backend, TextureId texture = 0);

  // Segments for a round shape of this radius so that edges look smooth at any size.
  static int SegmentsFor(float radius);

 private:
  std::vector<RenderVertex> vertices_;
  std::vector<int> indices_;
};

Color LerpColor(Color a, Color b, float t);

}  // namespace engine
