/*
 * Draws a sprite or flat colour as one quad and tests pointer hits against the sprite's alpha.
 * DrawnRect supplies the same rectangle to the mesh and to the hit test, so the pointer meets the
 * picture where it is drawn. The fill cut is applied to the mesh alone, so hits ignore it.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::set_sprite(const Sprite& sprite, std::shared_ptr<const SpritePixels> pixels) {
  sprite_ = sprite;
  pixels_ = std::move(pixels);
}

void Image::set_fillAmount(float amount) {
  // NaN and infinities count as full, so later rect and UV arithmetic stays finite.
  fill_amount_ = std::isfinite(amount) ? Clamp01(amount) : 1.f;
}

void Image::set_alpha(float alpha) {
  Color c = color();
  c.a = alpha;
  set_color(c);
}

UiRect Image::DrawnRect() const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return {};
  UiRect r = rt->rect();
  // Size in texels of the sprite's own UV region, so a sprite cut from a larger texture keeps its
  // own aspect.
  const float sw =
      static_cast<float>(sprite_.texture_width) * (sprite_.uv_max.x - sprite_.uv_min.x);
  const float sh =
      static_cast<float>(sprite_.texture_height) * (sprite_.uv_max.y - sprite_.uv_min.y);
  if (preserve_aspect_ && sprite_.valid() && sw > 0.f && sh > 0.f && r.width() > 0.f &&
      r.height() > 0.f) {
    const float sprite_aspect = sw / sh;
    const Vec2 c = r.center();
    Vec2 half = r.size() * 0.5f;
    // Shrinks the axis with room to spare: a square sprite in a 200x100 rect gets half.x = 50 and
    // is drawn 100x100.
    if (r.width() / r.height() > sprite_aspect) {
      half.x = half.y * sprite_aspect;
    } else {
      half.y = half.x / sprite_aspect;
    }
    r = {c - half, c + half};
  }
  return r;
}

void Image::PopulateMesh(UiMesh& mesh, const UiDrawContext&) const {
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  UiRect r = DrawnRect();
  Vec2 uv_min = sprite_.uv_min;
  Vec2 uv_max = sprite_.uv_max;
  // Rect and UVs are cut by the same fraction: at 0.25 a 200 wide rect draws 50 pixels showing the
  // left quarter of the picture.
  if (type_ == Type::Filled) {
    if (fill_amount_ <= 0.f) return;
    r.max.x = r.min.x + r.width() * fill_amount_;
    uv_max.x = uv_min.x + (uv_max.x - uv_min.x) * fill_amount_;
  }
  if (r.width() <= 0.f || r.height() <= 0.f) return;
  mesh.texture = sprite_.valid() ? sprite_.texture : 0;
  mesh.AddQuad(*rt, r, uv_min, uv_max, drawColor());
}

bool Image::IsRaycastLocationValid(Vec2 local) const {
  if (alpha_threshold_ <= 0.f || !sprite_.valid()) return true;
  if (!pixels_) {
    if (!warned_no_pixels_) {
      warned_no_pixels_ = true;
      Log::Warning("Image '" + gameObject().name() +
                   "' has an alpha hit threshold but no sprite pixels; its whole rect takes the "
                   "pointer");
    }
    return true;
  }
  const UiRect r = DrawnRect();
  // Rejects the bars left by preserveAspect, and empty rects before the divisions below.
  if (!r.Contains(local) || r.width() <= 0.f || r.height() <= 0.f) return false;
  const Vec2 t{(local.x - r.min.x) / r.width(), (local.y - r.min.y) / r.height()};
  const Vec2 uv{Lerp(sprite_.uv_min.x, sprite_.uv_max.x, t.x),
                Lerp(sprite_.uv_min.y, sprite_.uv_max.y, t.y)};
  return pixels_->AlphaAt(uv) >= alpha_threshold_;
}

}  // namespace engine
