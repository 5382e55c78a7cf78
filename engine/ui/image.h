#pragma once

#include <memory>

#include "engine/render/sprite.h"
#include "engine/tween/tween_targets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite_pixels.h"

namespace engine {

// A picture or a flat colour filling its rect. Filled images show the left fillAmount part
// (horizontal fill from the left), cutting the picture rather than squeezing it.
class Image : public Graphic, public Fadeable, public Fillable {
 public:
  enum class Type { Simple, Filled };

  const Sprite& sprite() const { return sprite_; }
  // An invalid sprite (texture 0) draws the flat colour. `pixels` is only needed for
  // alphaHitTestMinimumThreshold.
  void set_sprite(const Sprite& sprite, std::shared_ptr<const SpritePixels> pixels = nullptr);
  void ClearSprite() { set_sprite(Sprite{}); }

  Type type() const { return type_; }
  void set_type(Type type) { type_ = type; }
  float fillAmount() const override { return fill_amount_; }
  void set_fillAmount(float amount) override;  // clamped to 0..1
  // Fits the picture's aspect ratio inside the rect, centred.
  bool preserveAspect() const { return preserve_aspect_; }
  void set_preserveAspect(bool keep) { preserve_aspect_ = keep; }
  // Points whose picture alpha is below this do not take the pointer (0 = the whole rect does).
  float alphaHitTestMinimumThreshold() const { return alpha_threshold_; }
  void set_alphaHitTestMinimumThreshold(float threshold) { alpha_threshold_ = threshold; }

  float alpha() const override { return color().a; }
  void set_alpha(float alpha) override;

  void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const override;
  bool IsRaycastLocationValid(Vec2 local) const override;

 private:
  UiRect DrawnRect() const;  // local space, before the fill cut

  Sprite sprite_;
  std::shared_ptr<const SpritePixels> pixels_;
  Type type_ = Type::Simple;
  float fill_amount_ = 1.f;
  bool preserve_aspect_ = false;
  float alpha_threshold_ = 0.f;
  mutable bool warned_no_pixels_ = false;
};

}  // namespace engine
