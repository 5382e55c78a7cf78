#pragma once

#include <vector>

#include "engine/render/world_renderer.h"

namespace engine {

// A thick polyline (the drawn line, laser beams, ropes). Points are world positions unless
// useWorldSpace is off, in which case they are local to the object's transform. Width and
// colour go linearly from start to end along the line; joins and caps are round.
class LineRenderer : public WorldRenderer {
 public:
  void SetPositions(std::vector<Vec2> points) { points_ = std::move(points); }
  const std::vector<Vec2>& positions() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int count);  // grows with copies of the last point
  void SetPosition(int index, Vec2 p);
  Vec2 GetPosition(int index) const;
  void AddPosition(Vec2 p) { points_.push_back(p); }

  bool useWorldSpace() const { return use_world_space_; }
  void SetUseWorldSpace(bool world) { use_world_space_ = world; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startWidth() const { return start_width_; }
  float endWidth() const { return end_width_; }
  void SetWidth(float width) { start_width_ = end_width_ = width; }
  void SetStartWidth(float w) { start_width_ = w; }
  void SetEndWidth(float w) { end_width_ = w; }
  Color startColor() const { return start_color_; }
  Color endColor() const { return end_color_; }
  void SetColor(Color c) { start_color_ = end_color_ = c; }
  void SetStartColor(Color c) { start_color_ = c; }
  void SetEndColor(Color c) { end_color_ = c; }

  // The polyline in world space, after the transform when points are local.
  std::vector<Vec2> WorldPositions() const;

  void Draw(const RenderContext& context) override;

 private:
  std::vector<Vec2> points_;
  bool use_world_space_ = true;
  bool loop_ = false;
  float start_width_ = 0.1f;
  float end_width_ = 0.1f;
  Color start_color_{0.f, 0.f, 0.f, 1.f};
  Color end_color_{0.f, 0.f, 0.f, 1.f};
};

}  // namespace engine
