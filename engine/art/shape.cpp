/*
 * Shapes are built as closures that return a signed distance, paired with a box that tells the
 * canvas where to sample. Basic shapes compute the distance directly; Grow, Translated and the set
 * operations wrap copies of their operands' functions, so a result does not depend on the operands
 * staying alive. Arc reduces to Polyline, and strokes are distances to segments less half the
 * width. BelowCurve alone keeps mutable state, a cache shared by copies of its shape.
 */
#include "engine/art/shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace engine::art {

namespace {

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float len2 = Dot(ba, ba);
  // Clamping to the ends is what rounds stroke caps; a zero-length segment is measured as a point.
  const float h = len2 > 0.f ? std::clamp(Dot(pa, ba) / len2, 0.f, 1.f) : 0.f;
  return (pa - ba * h).Length();
}

Vec2 Min(Vec2 a, Vec2 b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}
Vec2 Max(Vec2 a, Vec2 b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

Shape Shape::Grow(float d) const {
  // Copied to a local so the closure owns the function and does not refer back to this shape.
  auto f = sdf;
  return {[f, d](Vec2 p) { return f(p) - d; }, min - Vec2{d, d}, max + Vec2{d, d}};
}

Shape Shape::Translated(Vec2 offset) const {
  auto f = sdf;
  return {[f, offset](Vec2 p) { return f(p - offset); }, min + offset, max + offset};
}

Shape Circle(Vec2 center, float radius) {
  return {[center, radius](Vec2 p) { return Distance(p, center) - radius; },
          center - Vec2{radius, radius}, center + Vec2{radius, radius}};
}

Shape RoundedRect(Vec2 min, Vec2 max, float radius) {
  const Vec2 c = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  // A larger radius would overlap the opposite corner, so it stops at half the shorter side.
  radius = std::min({radius, half.x, half.y});
  return {[c, half, radius](Vec2 p) {
            const Vec2 q{std::fabs(p.x - c.x) - half.x + radius,
                         std::fabs(p.y - c.y) - half.y + radius};
            const Vec2 outside{std::max(q.x, 0.f), std::max(q.y, 0.f)};
            // The first term measures outside the inset corner box, the second inside it. With
            // half size 10 by 5 and radius 2, a point 13 right of centre has q = (5, -3), giving 5
            // + 0 - 2 = 3.
            return outside.Length() + std::min(std::max(q.x, q.y), 0.f) - radius;
          },
          min, max};
}

Shape Polygon(std::span<const Vec2> points) {
  std::vector<Vec2> pts(points.begin(), points.end());
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // The box starts inverted so the first point sets both corners.
  Vec2 hi = -lo;
  for (Vec2 p : pts) {
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
  return {
      [pts](Vec2 p) {
        float d = std::numeric_limits<float>::max();
        bool inside = false;
        const std::size_t n = pts.size();
        // j trails i and starts at the last point, which closes the polygon without repeating its
        // first point.
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
          const Vec2 a = pts[i];
          const Vec2 b = pts[j];
          d = std::min(d, SegmentDistance(p, a, b));
          // Counts edges crossed by a ray towards +x; an odd count means inside. The strict
          // comparison on both ends counts a shared vertex consistently and skips horizontal
          // edges, which would divide by zero.
          if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
        }
        return inside ? -d : d;
      },
      lo, hi};
}

Shape Capsule(Vec2 a, Vec2 b, float width) {
  const float r = width * 0.5f;
  return {[a, b, r](Vec2 p) { return SegmentDistance(p, a, b) - r; }, Min(a, b) - Vec2{r, r},
          Max(a, b) + Vec2{r, r}};
}

Shape Polyline(std::span<const Vec2> points, float width) {
  std::vector<Vec2> pts(points.begin(), points.end());
  const float r = width * 0.5f;
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi = -lo;
  for (Vec2 p : pts) {
    lo = Min(lo, p);
    hi = Max(hi, p);
  }
  return {[pts, r](Vec2 p) {
            float d = std::numeric_limits<float>::max();
            // A lone point has no segment, so it becomes a round dot.
            if (pts.size() == 1) return Distance(p, pts[0]) - r;
            for (std::size_t i = 1; i < pts.size(); ++i) {
              d = std::min(d, SegmentDistance(p, pts[i - 1], pts[i]));
            }
            return d - r;
          },
          lo - Vec2{r, r}, hi + Vec2{r, r}};
}

Shape Arc(Vec2 center, float radius, float a0, float a1, float width) {
  std::vector<Vec2> pts;
  // About one segment per 6 degrees, at least four: a 90 degree arc takes 15 steps, a 10 degree
  // one 4.
  const int steps = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 6.f));
  for (int i = 0; i <= steps; ++i) {
    const float a = Lerp(a0, a1, static_cast<float>(i) / static_cast<float>(steps)) * kDegToRad;
    pts.push_back(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  return Polyline(pts, width);
}

namespace {

// What BelowCurve needs of the curve at one x: its height and the slope correction. Canvases
// sample at pixel centres, every row at the same x values, so these are kept per pixel column
// and the curve is evaluated once a column instead of three times a pixel.
class CurveColumns {
 public:
  // The margin serves samples just outside the box. For x from 0 to 10, first_ is -4 and 19
  // columns cover whole x values -4 to 14.
  CurveColumns(std::function<float(float)> height, float x0, float x1)
      : height_(std::move(height)),
        first_(static_cast<int>(std::floor(x0)) - kMargin),
        columns_(static_cast<std::size_t>(std::max(0.f, std::ceil(x1) - std::floor(x0))) +
                 std::size_t{2 * kMargin + 1}) {}

  float Distance(Vec2 p, float bottom) {
    const Column& c = At(p.x);
    // With y growing downwards, the first term is negative below the curve and the second is
    // negative above the bottom; the larger one is the nearer limit. x0 and x1 play no part here,
    // only in the box.
    return std::max((c.height - p.y) / c.slope_norm, p.y - bottom);
  }

 private:
  static constexpr int kMargin = 4;
  struct Column {
    bool known = false;
    float height = 0.f;
    float slope_norm = 1.f;
  };

  Column Evaluate(float x) const {
    // Vertical distance, corrected by the slope so edges keep one pixel of blur.
    const float slope = (height_(x + 0.5f) - height_(x - 0.5f));
    return {true, height_(x), std::sqrt(1.f + slope * slope)};
  }

  const Column& At(float x) {
    const float whole = std::floor(x);
    const float index = whole - static_cast<float>(first_);
    // Only samples at exactly half past a whole x are cached. At scale 0.5 pixel centres fall on
    // whole units such as 1 and 3, so those are evaluated afresh.
    if (x - whole == 0.5f && index >= 0.f && index < static_cast<float>(columns_.size())) {
      Column& c = columns_[static_cast<std::size_t>(index)];
      if (!c.known) c = Evaluate(x);
      return c;
    }
    // The returned reference lasts until the next uncached sample, long enough for Distance.
    scratch_ = Evaluate(x);
    return scratch_;
  }

  std::function<float(float)> height_;
  int first_;
  std::vector<Column> columns_;
  Column scratch_;
};

}  // namespace

// The shape is painted on one thread at a time, like the canvas it is filled into.
Shape BelowCurve(std::function<float(float)> height, float x0, float x1, float bottom) {
  float top = bottom;
  // The peak is searched at unit steps, and the box gets one more unit above it. This must run
  // before height is moved into the cache.
  for (float x = x0; x <= x1; x += 1.f) top = std::min(top, height(x));
  auto columns = std::make_shared<CurveColumns>(std::move(height), x0, x1);
  return {[columns, bottom](Vec2 p) { return columns->Distance(p, bottom); },
          {x0, top - 1.f},
          {x1, bottom}};
}

Shape Union(const Shape& a, const Shape& b) {
  auto fa = a.sdf;
  auto fb = b.sdf;
  return {[fa, fb](Vec2 p) { return std::min(fa(p), fb(p)); }, Min(a.min, b.min),
          Max(a.max, b.max)};
}

Shape Intersect(const Shape& a, const Shape& b) {
  auto fa = a.sdf;
  auto fb = b.sdf;
  return {[fa, fb](Vec2 p) { return std::max(fa(p), fb(p)); }, Max(a.min, b.min),
          Min(a.max, b.max)};
}

Shape Subtract(const Shape& a, const Shape& b) {
  auto fa = a.sdf;
  auto fb = b.sdf;
  // Negating b's distance swaps its inside and outside. Cutting never enlarges a, so a's box still
  // holds.
  return {[fa, fb](Vec2 p) { return std::max(fa(p), -fb(p)); }, a.min, a.max};
}

}  // namespace engine::art
