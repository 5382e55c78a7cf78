#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class RectTransform;
class TextTextureCache;

// What a graphic may use while building its mesh.
struct UiDrawContext {
  TextTextureCache* text = nullptr;  // null: texts draw nothing
  float scale = 1.f;                 // output pixels per canvas pixel
};

// Something drawn on a canvas (image, text). Its object needs a RectTransform; without one it
// draws nothing and takes no pointer.
class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }
  // Whether the graphic takes the pointer (and so hides what lies under it from the pointer).
  bool raycastTarget() const { return raycast_target_; }
  void set_raycastTarget(bool target) { raycast_target_ = target; }
  // The state colour a button or slider gives its target graphic; multiplies color().
  Color tint() const { return tint_; }
  void set_tint(Color t) { tint_ = t; }
  Color drawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
  }

  RectTransform* rectTransform() const;

  // Appends this graphic's triangles (canvas pixels) to `mesh`.
  virtual void PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const = 0;
  // Refines the rect test: `local` is inside the rect, in its local space.
  virtual bool IsRaycastLocationValid(Vec2 /*local*/) const { return true; }

 private:
  Color color_;
  Color tint_;
  bool raycast_target_ = true;
};

}  // namespace engine
