#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Draws the object's graphic (image or text) four more times underneath it, shifted by
// +-effectDistance on both axes, in effectColor: a cheap outline.
class Outline : public Component {
 public:
  Color effectColor() const { return color_; }
  void set_effectColor(Color c) { color_ = c; }
  Vec2 effectDistance() const { return distance_; }  // canvas pixels
  void set_effectDistance(Vec2 d) { distance_ = d; }
  // Multiply the outline's alpha by the graphic's, so a fading text fades its outline too.
  bool useGraphicAlpha() const { return use_graphic_alpha_; }
  void set_useGraphicAlpha(bool use) { use_graphic_alpha_ = use; }

 private:
  Color color_{0.f, 0.f, 0.f, 0.5f};
  Vec2 distance_{2.f, 2.f};
  bool use_graphic_alpha_ = true;
};

}  // namespace engine
