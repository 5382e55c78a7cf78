#pragma once

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"
#include "engine/tween/tween_targets.h"

namespace engine {

// Draws a sprite at its object's transform (position, rotation, scale), tinted by color.
// Its alpha is the colour's alpha, which fade tweens drive.
class SpriteRenderer : public WorldRenderer, public Fadeable {
 public:
  const Sprite& sprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flip_x_; }
  void SetFlipX(bool flip) { flip_x_ = flip; }
  bool flipY() const { return flip_y_; }
  void SetFlipY(bool flip) { flip_y_ = flip; }

  float alpha() const override { return color_.a; }
  void set_alpha(float alpha) override { color_.a = Clamp01(alpha); }

  // World-space corners (bottom-left, bottom-right, top-right, top-left) of the drawn quad.
  void WorldCorners(Vec2 (&out)[4]) const;

  void Draw(const RenderContext& context) override;

 private:
  Sprite sprite_;
  Color color_;
  bool flip_x_ = false;
  bool flip_y_ = false;
};

}  // namespace engine
