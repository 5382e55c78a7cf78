#include "engine/render/frame_draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/render/rect_quad.h"

namespace engine {
namespace {

using Rect = FrameDrawList::Rect;

bool Empty(const Rect& r) {
  return !(r.x0 < r.x1 && r.y0 < r.y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 &&
         inner.y1 <= outer.y1;
}

// Every pixel the draw could touch: its vertices' bounds out to whole pixels, inside its clip.
Rect Reach(const FrameDrawList::Draw& draw) {
  Rect r{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
         -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (const RenderVertex& v : draw.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
      // Unknown reach: nothing hides it.
      return {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    }
    r.x0 = std::min(r.x0, v.position.x);
    r.y0 = std::min(r.y0, v.position.y);
    r.x1 = std::max(r.x1, v.position.x);
    r.y1 = std::max(r.y1, v.position.y);
  }
  r = {std::floor(r.x0), std::floor(r.y0), std::ceil(r.x1), std::ceil(r.y1)};
  return draw.clipped ? Intersect(r, draw.clip) : r;
}

bool OpaqueVertex(const RenderVertex& v) {
  return v.color.a >= 1.f;
}

bool InsideTexture(const RenderVertex& v) {
  return v.uv.x >= 0.f && v.uv.x <= 1.f && v.uv.y >= 0.f && v.uv.y <= 1.f;
}

bool TransparentVertex(const RenderVertex& v) {
  return v.color.a <= 0.f;
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

float Area(const Rect& r) {
  return Empty(r) ? 0.f : (r.x1 - r.x0) * (r.y1 - r.y0);
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

// The same pixels from the same inputs: equal bit for bit (a NaN never equals itself in floats).
bool SameDraw(const FrameDrawList::Draw& a, const FrameDrawList::Draw& b) {
  static_assert(sizeof(RenderVertex) == 8 * sizeof(float), "vertices compare as plain bytes");
  return a.texture == b.texture && a.opaque == b.opaque && a.SameClip(b) &&
         a.vertices.size() == b.vertices.size() && a.indices.size() == b.indices.size() &&
         std::memcmp(a.vertices.data(), b.vertices.data(),
                     a.vertices.size() * sizeof(RenderVertex)) == 0 &&
         std::memcmp(a.indices.data(), b.indices.data(), a.indices.size() * sizeof(int)) == 0;
}

// What a damaged rectangle costs beyond its pixels (another pass over the frame's draws), as a
// share of the frame: about what painting that many more pixels costs. Two rectangles closer
// than that are painted as one around both.
constexpr float kRectShare = 0.008f;
// Damage costing beyond this share of the frame is repainted whole: below it, painting only
// the damage was measured to be cheaper.
constexpr float kWholeShare = 0.9f;
constexpr std::size_t kMaxDamageRects = 48;

// Every pixel the triangles of `draw` from index `begin` to `end` could touch.
Rect TrianglesReach(const FrameDrawList::Draw& draw, std::size_t begin, std::size_t end) {
  Rect r{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
         -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (std::size_t k = begin; k < end; ++k) {
    const Vec2 p = draw.vertices[static_cast<std::size_t>(draw.indices[k])].position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      return {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
              std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    }
    r.x0 = std::min(r.x0, p.x);
    r.y0 = std::min(r.y0, p.y);
    r.x1 = std::max(r.x1, p.x);
    r.y1 = std::max(r.y1, p.y);
  }
  if (Empty(r)) return r;
  r = {std::floor(r.x0), std::floor(r.y0), std::ceil(r.x1), std::ceil(r.y1)};
  return draw.clipped ? Intersect(r, draw.clip) : r;
}

// The same corners in the same order, bit for bit.
bool SameTriangles(const FrameDrawList::Draw& a, const FrameDrawList::Draw& b, std::size_t begin,
                   std::size_t end_a, std::size_t end_b) {
  if (end_a != end_b) return false;
  for (std::size_t k = begin; k < end_a; ++k) {
    const RenderVertex& va = a.vertices[static_cast<std::size_t>(a.indices[k])];
    const RenderVertex& vb = b.vertices[static_cast<std::size_t>(b.indices[k])];
    using Bits = std::array<std::uint32_t, sizeof(RenderVertex) / sizeof(std::uint32_t)>;
    if (std::bit_cast<Bits>(va) != std::bit_cast<Bits>(vb)) return false;
  }
  return true;
}

// Two triangles that fill `region` in one colour (a dim over the whole frame) paint the same
// pixels wherever their corners lie beyond it.
bool FillsInOneColour(const FrameDrawList::Draw& draw, std::size_t begin, std::size_t end,
                      const Rect& region, Color* colour) {
  if (end - begin != 6) return false;
  const std::span<const int, 6> pair(draw.indices.data() + begin, 6);
  const std::optional<RectQuad> q = RectQuadOf(draw.vertices, pair);
  if (!q || !Contains({q->x0, q->y0, q->x1, q->y1}, region)) return false;
  *colour = q->color;
  return true;
}

// A draw of the same texture under the same clip as the one the frame before in its place: the
// same thing changed (moved, turned, grown).
bool ChangedInPlace(const FrameDrawList::Draw& was, const FrameDrawList::Draw& now) {
  return was.texture == now.texture && was.SameClip(now);
}

// A flat-coloured draw changed in place is compared triangle by triangle.
bool ComparedByTriangle(const FrameDrawList::Draw& was, const FrameDrawList::Draw& now) {
  return now.texture == 0 && was.opaque == now.opaque;
}

// Pixels painted beyond what the two rectangles cover if one rectangle around both is painted
// instead.
float Growth(const Rect& a, const Rect& b) {
  return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersect(a, b));
}

// Damages where the triangles of `was` and `now` differ, two at a time (a quad), old place and
// new. Triangles are compared in pairs so that a backend may paint a quad as one rectangle.
template <class DamageFn>
void DamageChangedTriangles(const FrameDrawList::Draw& was, const FrameDrawList::Draw& now,
                            const Rect& bounds, float merge_below, const DamageFn& damage) {
  const Rect region = now.clipped ? Intersect(bounds, now.clip) : bounds;
  const std::size_t count = std::max(was.indices.size(), now.indices.size());
  for (std::size_t t = 0; t < count; t += 6) {
    const std::size_t end_was = std::min(t + 6, was.indices.size());
    const std::size_t end_now = std::min(t + 6, now.indices.size());
    if (SameTriangles(was, now, t, end_was, end_now)) continue;
    Color before;
    Color after;
    if (end_was == end_now && FillsInOneColour(was, t, end_was, region, &before) &&
        FillsInOneColour(now, t, end_now, region, &after) && before == after) {
      continue;
    }
    if (t >= end_was || t >= end_now) {
      if (t < end_was) damage(TrianglesReach(was, t, end_was));
      if (t < end_now) damage(TrianglesReach(now, t, end_now));
      continue;
    }
    // A piece moved a little: one rectangle over both places, as merging would make of them
    // anyway (hundreds of pieces make merging the damage cost more than painting it).
    const Rect old_place = TrianglesReach(was, t, end_was);
    const Rect new_place = TrianglesReach(now, t, end_now);
    if (Growth(old_place, new_place) < merge_below) {
      damage(Union(old_place, new_place));
    } else {
      damage(old_place);
      damage(new_place);
    }
  }
}

// `from` without what `cut` covers: up to four rectangles around the hole, pushed to `out`.
void Subtract(const Rect& from, const Rect& cut, std::vector<Rect>& out) {
  const Rect hole = Intersect(from, cut);
  const Rect pieces[4] = {{from.x0, from.y0, from.x1, hole.y0},
                          {from.x0, hole.y1, from.x1, from.y1},
                          {from.x0, hole.y0, hole.x0, hole.y1},
                          {hole.x1, hole.y0, from.x1, hole.y1}};
  for (const Rect& piece : pieces) {
    if (!Empty(piece)) out.push_back(piece);
  }
}

// The first of `rects` [from, end) that one rectangle around it and `a` costs fewer than `cost`
// more pixels than the two (Growth); `end` if none. Four at a time where SSE is there: the same
// float operations in the same order, so the same answer.
std::size_t FirstClose(const Rect& a, const std::vector<Rect>& rects, std::size_t from,
                       float cost) {
  const std::size_t end = rects.size();
  std::size_t b = from;
#if defined(__SSE2__)
  const __m128 ax0 = _mm_set1_ps(a.x0);
  const __m128 ay0 = _mm_set1_ps(a.y0);
  const __m128 ax1 = _mm_set1_ps(a.x1);
  const __m128 ay1 = _mm_set1_ps(a.y1);
  const __m128 area_a = _mm_set1_ps(Area(a));
  const __m128 costs = _mm_set1_ps(cost);
  // Empty(r) ? 0 : width * height.
  const auto area = [](__m128 x0, __m128 y0, __m128 x1, __m128 y1) {
    const __m128 filled = _mm_and_ps(_mm_cmplt_ps(x0, x1), _mm_cmplt_ps(y0, y1));
    return _mm_and_ps(filled, _mm_mul_ps(_mm_sub_ps(x1, x0), _mm_sub_ps(y1, y0)));
  };
  for (; b + 4 <= end; b += 4) {
    __m128 x0 = _mm_loadu_ps(&rects[b].x0);
    __m128 y0 = _mm_loadu_ps(&rects[b + 1].x0);
    __m128 x1 = _mm_loadu_ps(&rects[b + 2].x0);
    __m128 y1 = _mm_loadu_ps(&rects[b + 3].x0);
    _MM_TRANSPOSE4_PS(x0, y0, x1, y1);
    const __m128 around =
        area(_mm_min_ps(ax0, x0), _mm_min_ps(ay0, y0), _mm_max_ps(ax1, x1), _mm_max_ps(ay1, y1));
    const __m128 both =
        area(_mm_max_ps(ax0, x0), _mm_max_ps(ay0, y0), _mm_min_ps(ax1, x1), _mm_min_ps(ay1, y1));
    const __m128 growth =
        _mm_add_ps(_mm_sub_ps(_mm_sub_ps(around, area_a), area(x0, y0, x1, y1)), both);
    const int close = _mm_movemask_ps(_mm_cmplt_ps(growth, costs));
    if (close != 0)
      return b + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(close)));
  }
#endif
  for (; b < end; ++b) {
    if (Growth(a, rects[b]) < cost) return b;
  }
  return end;
}

// One rectangle around both wherever that costs fewer than `cost` more pixels than the two.
void MergeClose(std::vector<Rect>& rects, float cost) {
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < rects.size(); ++a) {
      // The grown one may now be close to others: it is weighed against all after it again.
      for (std::size_t b = FirstClose(rects[a], rects, a + 1, cost); b < rects.size();
           b = FirstClose(rects[a], rects, a + 1, cost)) {
        rects[a] = Union(rects[a], rects[b]);
        rects[b] = rects.back();
        rects.pop_back();
        merged = true;
      }
    }
  }
}

// Where two still overlap, the smaller loses what the larger covers.
void MakeDisjoint(std::vector<Rect>& rects) {
  std::vector<Rect> pieces;
  for (std::size_t a = 0; a < rects.size(); ++a) {
    for (std::size_t b = a + 1; b < rects.size(); ++b) {
      if (!FrameDrawList::Overlap(rects[a], rects[b])) continue;
      const bool a_larger = Area(rects[a]) >= Area(rects[b]);
      const std::size_t keep = a_larger ? a : b;
      const std::size_t cut = a_larger ? b : a;
      pieces.clear();
      Subtract(rects[cut], rects[keep], pieces);
      rects[cut] = rects.back();
      rects.pop_back();
      rects.insert(rects.end(), pieces.begin(), pieces.end());
      a = static_cast<std::size_t>(-1);  // start over: the pieces may overlap others
      break;
    }
  }
}

// Makes the damage disjoint and cheap to paint: rectangles closer than `cost` pixels' worth of
// painting become one around both; when that leaves too many, the cost doubles.
void MergeDamage(std::vector<Rect>& rects, float rect_cost) {
  for (float cost = rect_cost;; cost *= 2.f) {
    MergeClose(rects, cost);
    MakeDisjoint(rects);
    if (rects.size() <= kMaxDamageRects) return;
  }
}

}  // namespace

bool FrameDrawList::Opaque(std::span<const std::uint8_t> rgba) {
  bool opaque = !rgba.empty() && rgba.size() % 4 == 0;
  for (std::size_t i = 3; opaque && i < rgba.size(); i += 4) opaque = rgba[i] == 255;
  return opaque;
}

void FrameDrawList::AddTexture(TextureId texture, int width, int height,
                               std::span<const std::uint8_t> rgba) {
  inner_rects_.erase(texture);
  if (Opaque(rgba)) {
    opaque_textures_.insert(texture);
    return;
  }
  opaque_textures_.erase(texture);
  if (const std::optional<TexelRect> inner = OpaqueInnerRect(width, height, rgba)) {
    inner_rects_[texture] = {width, height, *inner};
  }
}

void FrameDrawList::RemoveTexture(TextureId texture) {
  opaque_textures_.erase(texture);
  inner_rects_.erase(texture);
}

bool FrameDrawList::Overlap(const Rect& a, const Rect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void FrameDrawList::Begin() {
  Begin(Rect{}, Color{});
}

void FrameDrawList::Begin(const Rect& bounds, Color clear) {
  draws_.clear();
  clipped_ = false;
  bounds_ = bounds;
  clear_ = clear;
}

void FrameDrawList::Add(TextureId texture, std::span<const RenderVertex> vertices,
                        std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  const auto count = static_cast<int>(vertices.size());
  for (int index : indices) {
    if (index < 0 || index >= count) return;
  }
  Draw& draw = draws_.emplace_back();
  draw.texture = texture;
  draw.vertices.assign(vertices.begin(), vertices.end());
  draw.indices.assign(indices.begin(), indices.end());
  draw.clipped = clipped_;
  draw.clip = clip_;
  draw.opaque = (texture == 0 || opaque_textures_.contains(texture)) &&
                std::all_of(draw.vertices.begin(), draw.vertices.end(), OpaqueVertex);
}

void FrameDrawList::SetClip(Vec2 min, Vec2 max) {
  // Whole pixels, as a backend clips.
  const Rect r{std::floor(min.x), std::floor(min.y), std::ceil(max.x), std::ceil(max.y)};
  clipped_ = !Empty(r);
  clip_ = clipped_ ? r : Rect{};
}

// An axis-aligned rectangle of two triangles meeting on a diagonal, every vertex fully opaque
// on an opaque texture (or flat colour): `covered` gets the whole pixels it paints over.
bool FrameDrawList::HidesWhatIsUnder(const Draw& draw, Rect* covered) const {
  if (draw.vertices.size() != 4 || draw.indices.size() != 6) return false;
  if (!draw.opaque || !std::all_of(draw.vertices.begin(), draw.vertices.end(), InsideTexture)) {
    return false;
  }
  float x0 = draw.vertices[0].position.x;
  float y0 = draw.vertices[0].position.y;
  float x1 = x0;
  float y1 = y0;
  for (const RenderVertex& v : draw.vertices) {
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  // Corner of each vertex: bit 0 right, bit 1 bottom; all four must be there.
  int corner_of[4];
  unsigned seen = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 p = draw.vertices[i].position;
    if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
    corner_of[i] = (p.x == x1 ? 1 : 0) | (p.y == y1 ? 2 : 0);
    seen |= 1u << corner_of[i];
  }
  if (seen != 0xFu) return false;
  // Each triangle leaves out one corner; opposite corners left out means the two share a
  // diagonal and cover the rectangle between them.
  int missing[2];
  for (std::size_t t = 0; t < 2; ++t) {
    unsigned used = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      used |= 1u << corner_of[draw.indices[t * 3 + k]];
    }
    if (std::popcount(used) != 3) return false;
    missing[t] = std::countr_zero(~used & 0xFu);
  }
  if ((missing[0] ^ missing[1]) != 3) return false;
  Rect r{std::ceil(x0), std::ceil(y0), std::floor(x1), std::floor(y1)};
  if (draw.clipped) r = Intersect(r, draw.clip);
  if (Empty(r)) return false;
  *covered = r;
  return true;
}

// An upright quad of a picture with an opaque inside, unfaded: whatever its tint, blending a
// fully opaque texel replaces the pixel under it. The inside is mapped through the quad's
// texture coordinates and kept clear of the texels a scaling filter blends with the see-through
// edge, and of where rounding the quad to whole pixels and texels may move them.
bool FrameDrawList::CoversWithInnerRect(const Draw& draw, Rect* covered) const {
  if (draw.vertices.size() != 4 || draw.indices.size() != 6) return false;
  const auto found = inner_rects_.find(draw.texture);
  if (found == inner_rects_.end()) return false;
  if (!std::all_of(draw.vertices.begin(), draw.vertices.end(), OpaqueVertex) ||
      !std::all_of(draw.vertices.begin(), draw.vertices.end(), InsideTexture)) {
    return false;
  }
  const std::optional<RectQuad> q =
      RectQuadOf(draw.vertices, std::span<const int, 6>(draw.indices));
  if (!q) return false;
  const InnerRect& inner = found->second;
  // Output pixels [p0, p1] showing texels t0 (at p0) to t1 (at p1): the texels of the inside
  // [i0, i1) the quad shows, less a margin, as whole pixels; false when nothing is left.
  const auto span = [](float p0, float p1, float t0, float t1, int i0, int i1, float* c0,
                       float* c1) {
    const float texels_per_pixel = std::fabs(t1 - t0) / (p1 - p0);
    if (!(texels_per_pixel > 0.f)) return false;
    const float margin = 2.f + 2.f * texels_per_pixel;
    const float a = std::max(static_cast<float>(i0), std::min(t0, t1)) + margin;
    const float b = std::min(static_cast<float>(i1), std::max(t0, t1)) - margin;
    if (!(a < b)) return false;
    const auto at = [&](float t) {
      return p0 + (t - t0) / (t1 - t0) * (p1 - p0);
    };
    *c0 = std::ceil(std::min(at(a), at(b))) + 2.f;
    *c1 = std::floor(std::max(at(a), at(b))) - 2.f;
    return *c0 < *c1;
  };
  const auto w = static_cast<float>(inner.width);
  const auto h = static_cast<float>(inner.height);
  Rect r;
  if (!span(q->x0, q->x1, q->u0 * w, q->u1 * w, inner.rect.x0, inner.rect.x1, &r.x0, &r.x1) ||
      !span(q->y0, q->y1, q->v0 * h, q->v1 * h, inner.rect.y0, inner.rect.y1, &r.y0, &r.y1)) {
    return false;
  }
  if (draw.clipped) r = Intersect(r, draw.clip);
  if (Empty(r)) return false;
  *covered = r;
  return true;
}

const std::vector<FrameDrawList::Draw>& FrameDrawList::Finish() {
  // From the last draw back: a draw inside what later opaque rectangles cover is never seen.
  std::vector<Rect>& covers = covers_;
  covers.clear();
  std::vector<bool> keep(draws_.size(), false);
  dropped_ = 0;
  for (std::size_t i = draws_.size(); i-- > 0;) {
    const Draw& draw = draws_[i];
    const Rect reach = Reach(draw);
    const bool hidden =
        Empty(reach) ||
        std::all_of(draw.vertices.begin(), draw.vertices.end(), TransparentVertex) ||
        std::any_of(covers.begin(), covers.end(),
                    [&reach](const Rect& c) { return Contains(c, reach); });
    if (hidden) {
      ++dropped_;
      continue;
    }
    keep[i] = true;
    draws_[i].reach = reach;
    Rect covered;
    if (HidesWhatIsUnder(draw, &covered) || CoversWithInnerRect(draw, &covered)) {
      covers.push_back(covered);
      draws_[i].cover = covered;
    } else {
      draws_[i].cover = {};
    }
  }
  kept_.clear();
  kept_covers_.clear();
  for (std::size_t i = 0; i < draws_.size(); ++i) {
    if (!keep[i]) continue;
    if (!Empty(draws_[i].cover)) kept_covers_.push_back({kept_.size(), draws_[i].cover});
    kept_.push_back(std::move(draws_[i]));
  }
  FindDamage();
  SplitDamageAtCovers();
  visible_.clear();
  for (const Draw& draw : kept_) {
    if (!visible_.empty() && visible_.back().texture == draw.texture &&
        visible_.back().opaque == draw.opaque && visible_.back().SameClip(draw)) {
      Draw& into = visible_.back();
      const auto base = static_cast<int>(into.vertices.size());
      into.vertices.insert(into.vertices.end(), draw.vertices.begin(), draw.vertices.end());
      for (int index : draw.indices) into.indices.push_back(base + index);
      into.reach = Union(into.reach, draw.reach);
      // A pass may start at the merged draw wherever any of its parts covers.
      if (Area(draw.cover) > Area(into.cover)) into.cover = draw.cover;
      continue;
    }
    visible_.push_back(draw);
  }
  std::swap(previous_, kept_);
  previous_bounds_ = bounds_;
  previous_clear_ = clear_;
  previous_valid_ = !Empty(bounds_);
  return visible_;
}

// Pairs this frame's draws with the last frame's, in order: a draw met again unchanged paints
// the same pixels; one new, changed, gone or passed over damages what it reaches, now or then.
// A flat-coloured draw changed in place (confetti, a line being drawn) damages only the
// triangles that changed, where they were and where they are.
void FrameDrawList::FindDamage() {
  damage_.rects.clear();
  damage_.whole = !previous_valid_ || Empty(bounds_) || !SameRect(bounds_, previous_bounds_) ||
                  !(clear_ == previous_clear_);
  if (damage_.whole) return;
  std::vector<Rect>& rects = damage_.rects;
  // Damage found at a draw is cut by the covers of the draws after it: there, this frame's
  // pixels and the last frame's both come from what is drawn from the cover on, which is
  // paired draw by draw and damages where it differs.
  pending_.clear();
  std::size_t cut_from = 0;
  auto damage = [&](const Rect& reach) {
    const Rect r = Intersect(reach, bounds_);
    if (!Empty(r)) pending_.push_back({r, cut_from});
  };
  std::size_t next = 0;  // the first of the last frame's draws not yet paired
  for (std::size_t at = 0; at < kept_.size(); ++at) {
    const Draw& draw = kept_[at];
    cut_from = at + 1;
    std::size_t match = next;
    while (match < previous_.size() && !SameDraw(previous_[match], draw)) ++match;
    if (match < previous_.size()) {
      // Last frame's draws passed over lay under this one, which is the same as then: its
      // cover hid them too.
      cut_from = at;
      for (; next < match; ++next) damage(previous_[next].reach);
      next = match + 1;
    } else if (next < previous_.size() && ChangedInPlace(previous_[next], draw)) {
      if (ComparedByTriangle(previous_[next], draw)) {
        DamageChangedTriangles(previous_[next], draw, bounds_, kRectShare * Area(bounds_), damage);
      } else {
        damage(previous_[next].reach);
        damage(draw.reach);
      }
      ++next;
    } else {
      damage(draw.reach);
    }
  }
  cut_from = kept_.size();
  for (; next < previous_.size(); ++next) damage(previous_[next].reach);
  CutDamageUnderCovers();
  const float rect_cost = kRectShare * Area(bounds_);
  MergeDamage(rects, rect_cost);
  float area = 0.f;
  for (const Rect& r : rects) area += Area(r);
  if (area + rect_cost * static_cast<float>(rects.size()) > kWholeShare * Area(bounds_)) {
    damage_.whole = true;
    rects.clear();
  }
}

bool FrameDrawList::Covers(const Rect& area) const {
  return std::any_of(covers_.begin(), covers_.end(),
                     [&area](const Rect& c) { return Contains(c, area); });
}

std::size_t FrameDrawList::FirstDrawFor(const Rect& area) const {
  for (std::size_t i = visible_.size(); i-- > 1;) {
    if (!Empty(visible_[i].cover) && Contains(visible_[i].cover, area)) return i;
  }
  return 0;
}

void FrameDrawList::CutDamageUnderCovers() {
  std::vector<Rect>& rects = damage_.rects;
  std::vector<Rect> pieces;
  for (const PendingDamage& d : pending_) {
    pieces.assign(1, d.rect);
    for (const IndexedCover& cover : kept_covers_) {
      if (cover.draw < d.cut_from) continue;
      for (std::size_t p = pieces.size(); p-- > 0;) {
        if (!Overlap(pieces[p], cover.rect)) continue;
        const Rect piece = pieces[p];
        pieces[p] = pieces.back();
        pieces.pop_back();
        Subtract(piece, cover.rect, pieces);
      }
      if (pieces.empty()) break;
    }
    rects.insert(rects.end(), pieces.begin(), pieces.end());
  }
}

// A damaged rectangle reaching well into a cover is painted in parts: inside the cover a pass
// starts at the covering draw (nothing under it is painted), around it the pass is whole. A
// whole repaint is split the same way.
void FrameDrawList::SplitDamageAtCovers() {
  std::vector<Rect>& rects = damage_.rects;
  if (damage_.whole) rects.assign(1, bounds_);
  // Each part costs a pass: worth it only for a good share of the frame.
  const float min_inside = 4.f * kRectShare * Area(bounds_);
  const std::size_t count = rects.size();
  bool split = false;
  for (std::size_t k = 0; k < count; ++k) {
    const Rect rect = rects[k];
    const Rect* best = nullptr;
    float best_area = min_inside;
    // Only covers later than the last one the whole rectangle is inside (where its pass
    // starts anyway) save anything.
    for (auto cover = kept_covers_.rbegin(); cover != kept_covers_.rend(); ++cover) {
      if (Contains(cover->rect, rect)) break;
      const float inside = Area(Intersect(rect, cover->rect));
      if (inside > best_area) {
        best_area = inside;
        best = &cover->rect;
      }
    }
    if (best == nullptr) continue;
    rects[k] = Intersect(rect, *best);
    Subtract(rect, *best, rects);
    split = true;
  }
  if (damage_.whole && !split) {
    rects.clear();
    return;
  }
  damage_.whole = false;
}

}  // namespace engine
