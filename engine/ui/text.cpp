/*
 * Draws a label as one textured quad. The texture comes from the cache at output resolution, and
 * its size is divided by the context's scale to return to canvas pixels before alignment places it
 * in the rect.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_texture_cache.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Text::set_alpha(float alpha) {
  Color c = color();
  c.a = alpha;
  set_color(c);
}

Vec2 Text::PreferredSize() const {
  UiSystem* ui = engine().service<UiSystem>();
  if (ui == nullptr) return {};
  return ui->fonts().Measure(text_, font_size_, bold_);
}

void Text::PopulateMesh(UiMesh& mesh, const UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr || context.text == nullptr || text_.empty() || context.scale <= 0.f) return;
  // Font size 40 at scale 0.5 is rasterised at 20; the minimum of 1 covers tiny scales.
  const int pixel_size =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size_) * context.scale)));
  const TextTextureCache::Entry* entry = context.text->Get(text_, pixel_size, bold_, h_align_);
  if (entry == nullptr) return;
  const Vec2 size{static_cast<float>(entry->width) / context.scale,
                  static_cast<float>(entry->height) / context.scale};
  const UiRect r = rt->rect();
  Vec2 min;
  // h_align_ also went into the cache request; here it places the whole block. Centring lets wide
  // text overflow evenly: width 300 in a rect spanning -100..100 starts at -150.
  switch (h_align_) {
    case TextHAlign::Left:
      min.x = r.min.x;
      break;
    case TextHAlign::Center:
      min.x = r.center().x - size.x * 0.5f;
      break;
    case TextHAlign::Right:
      min.x = r.max.x - size.x;
      break;
  }
  switch (v_align_) {
    case TextVAlign::Top:
      min.y = r.min.y;
      break;
    case TextVAlign::Middle:
      min.y = r.center().y - size.y * 0.5f;
      break;
    case TextVAlign::Bottom:
      min.y = r.max.y - size.y;
      break;
  }
  mesh.texture = entry->texture;
  mesh.AddQuad(*rt, {min, min + size}, {0.f, 0.f}, {1.f, 1.f}, drawColor());
}

}  // namespace engine
