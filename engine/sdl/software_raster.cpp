#include "engine/sdl/software_raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::software {

namespace {

using Int = long long;

// Corners sit on whole pixels; one fraction bit puts the samples at pixel centres.
constexpr int kFractionBits = 1;

struct FixedPoint {
  Int x;
  Int y;
};

// (b - a) x (c - a): twice the signed area of the triangle a, b, c.
Int Cross(FixedPoint a, FixedPoint b, Int cx, Int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Pixels centred exactly on an edge belong to the triangle only on its top and left edges, so
// triangles sharing an edge paint each pixel once.
bool TopLeft(FixedPoint a, FixedPoint b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

Int FloorDiv(Int a, Int b) {  // b > 0
  Int q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// v / 255 for v up to 255 * 255 (every product of two bytes), without a division, so that
// loops of it vectorise.
constexpr unsigned Div255(unsigned v) {
  return (v + 1 + (v >> 8)) >> 8;
}

std::uint32_t Pack(bool has_alpha, unsigned r, unsigned g, unsigned b, unsigned a) {
  const std::uint32_t rgb = (r << 16) | (g << 8) | b;
  return has_alpha ? rgb | (a << 24) : rgb;
}

// The exact quotient numerator / area along a row, where the numerator grows by a constant
// from one pixel to the next: a quotient and a remainder carried along, no division per pixel.
struct Stepper {
  Int q = 0;
  Int r = 0;
  Int dq = 0;
  Int dr = 0;
  Int area = 1;

  void Start(Int numerator, Int step, Int divisor) {
    area = divisor;
    q = FloorDiv(numerator, area);
    r = numerator - q * area;
    dq = FloorDiv(step, area);
    dr = step - dq * area;
  }
  // Branch-free: whether the remainder wraps is as good as random along a row.
  void Next() {
    r += dr;
    const Int carry = r >= area ? 1 : 0;
    q += dq + carry;
    r -= area & -carry;
  }
};

// A triangle's edge functions, set up as the renderer sets them up: each is a corner's
// barycentric weight times the area, at the centre of the first pixel of the bounds.
struct Triangle {
  PixelRect rect;
  Int area = 0;
  Int w_row[3] = {};
  Int step_x[3] = {};
  Int step_y[3] = {};
  Int bias[3] = {};

  bool Setup(const Corner (&c)[3], const PixelBuffer& dst, PixelRect clip) {
    const FixedPoint d[3] = {{Int{c[0].x} << kFractionBits, Int{c[0].y} << kFractionBits},
                             {Int{c[1].x} << kFractionBits, Int{c[1].y} << kFractionBits},
                             {Int{c[2].x} << kFractionBits, Int{c[2].y} << kFractionBits}};
    area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return false;
    const Int min_x = std::min({d[0].x, d[1].x, d[2].x});
    const Int max_x = std::max({d[0].x, d[1].x, d[2].x});
    const Int min_y = std::min({d[0].y, d[1].y, d[2].y});
    const Int max_y = std::max({d[0].y, d[1].y, d[2].y});
    rect = {static_cast<int>(min_x >> kFractionBits), static_cast<int>(min_y >> kFractionBits),
            static_cast<int>((max_x - min_x) >> kFractionBits),
            static_cast<int>((max_y - min_y) >> kFractionBits)};
    rect = Intersect(Intersect(rect, {0, 0, dst.width, dst.height}), clip);
    if (rect.w <= 0 || rect.h <= 0) return false;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int edge[3][2] = {{1, 2}, {2, 0}, {0, 1}};  // edge i faces corner i
    const Int px = (Int{rect.x} << kFractionBits) + ((1 << kFractionBits) / 2);
    const Int py = (Int{rect.y} << kFractionBits) + ((1 << kFractionBits) / 2);
    const Int sign = clockwise ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
      const FixedPoint a = d[edge[i][0]];
      const FixedPoint b = d[edge[i][1]];
      step_x[i] = sign * ((a.y - b.y) << kFractionBits);
      step_y[i] = sign * ((b.x - a.x) << kFractionBits);
      w_row[i] = sign * Cross(a, b, px, py);
      bias[i] = TopLeft(a, b, clockwise) ? 0 : -1;
    }
    return true;
  }

  // Calls span(y, x0, x1, w) for every row's run of covered pixels x0..x1 (inclusive), with
  // the edge functions at x0.
  template <class Span>
  void ForEachSpan(Span&& span) const {
    Int w[3] = {w_row[0], w_row[1], w_row[2]};
    // Where each edge crosses the row, floor((w + bias) / |step_x|), stepped from row to row
    // (an exact quotient and remainder step) instead of divided out on every row.
    Stepper cross[3];
    for (int i = 0; i < 3; ++i) {
      if (step_x[i] != 0) cross[i].Start(w[i] + bias[i], step_y[i], std::abs(step_x[i]));
    }
    for (int y = 0; y < rect.h; ++y) {
      Int lo = 0;
      Int hi = rect.w - 1;
      for (int i = 0; i < 3; ++i) {
        const Int s = step_x[i];
        if (s > 0) {
          lo = std::max(lo, -cross[i].q);  // CeilDiv(-(w + bias), s)
        } else if (s < 0) {
          hi = std::min(hi, cross[i].q);  // FloorDiv(w + bias, -s)
        } else if (w[i] + bias[i] < 0) {
          hi = -1;
        }
      }
      if (lo <= hi) {
        const Int at[3] = {w[0] + lo * step_x[0], w[1] + lo * step_x[1], w[2] + lo * step_x[2]};
        span(rect.y + y, rect.x + static_cast<int>(lo), rect.x + static_cast<int>(hi), at);
      }
      for (int i = 0; i < 3; ++i) {
        w[i] += step_y[i];
        if (step_x[i] != 0) cross[i].Next();
      }
    }
  }

  // One corner value (colour channel, texel coordinate) interpolated along a span.
  void StartLerp(Stepper& s, const Int (&w)[3], Int v0, Int v1, Int v2) const {
    s.Start(w[0] * v0 + w[1] * v1 + w[2] * v2, step_x[0] * v0 + step_x[1] * v1 + step_x[2] * v2,
            area);
  }
};

std::uint32_t* Row(const PixelBuffer& dst, int y) {
  return dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.pitch;
}

// A see-through ARGB pixel blitted over another as the renderer's blitter does it: each channel
// of both weighted and shifted down by 8 bits, the alpha channel kept at full weight; no alpha
// keeps the pixel, full alpha replaces it. Branch-free, for loops that vectorise.
inline std::uint32_t BlitOver(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  const std::uint32_t inverse = 255 - a;
  const auto mix = [&](int shift, std::uint32_t weight) {
    const std::uint32_t c =
        (((s >> shift) & 255) * weight >> 8) + (((d >> shift) & 255) * inverse >> 8);
    return std::min<std::uint32_t>(c, 255) << shift;
  };
  const std::uint32_t blended = mix(24, 255) | mix(16, a) | mix(8, a) | mix(0, a);
  return a == 0 ? d : (a == 255 ? s : blended);
}

#if defined(__SSE2__)
// Two pixels' bytes in 16-bit lanes (blue, green, red, alpha each) and the arithmetic on them.
namespace lanes {

inline __m128i Low(__m128i v) {
  return _mm_unpacklo_epi8(v, _mm_setzero_si128());
}
inline __m128i High(__m128i v) {
  return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}
// Div255 in every lane.
inline __m128i Div255(__m128i v) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)),
                        8);
}
// Each pixel's alpha in all four of its lanes.
inline __m128i SpreadAlpha(__m128i v) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff);
}
// `a` in the colour lanes, 255 in the alpha lanes.
inline __m128i ColorWeight(__m128i a) {
  const __m128i alpha_lanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  return _mm_or_si128(_mm_andnot_si128(alpha_lanes, a),
                      _mm_and_si128(alpha_lanes, _mm_set1_epi16(255)));
}
inline __m128i Load(const std::uint32_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store(std::uint32_t* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

}  // namespace lanes
#endif

void BlitOverRow(const std::uint32_t* s, std::uint32_t* d, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i full = _mm_set1_epi16(255);
  const auto mix = [&](__m128i s16, __m128i d16) {
    const __m128i a = lanes::SpreadAlpha(s16);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, lanes::ColorWeight(a)), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), 8));
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = lanes::Load(s + i);
    const __m128i dv = lanes::Load(d + i);
    const __m128i blended = _mm_packus_epi16(mix(lanes::Low(sv), lanes::Low(dv)),
                                             mix(lanes::High(sv), lanes::High(dv)));
    const __m128i a = _mm_srli_epi32(sv, 24);
    const __m128i none = _mm_cmpeq_epi32(a, _mm_setzero_si128());
    const __m128i opaque = _mm_cmpeq_epi32(a, _mm_set1_epi32(255));
    const __m128i out =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(none, dv), _mm_and_si128(opaque, sv)),
                     _mm_andnot_si128(_mm_or_si128(none, opaque), blended));
    lanes::Store(d + i, out);
  }
#endif
  for (; i < n; ++i) d[i] = BlitOver(s[i], d[i]);
}

void BlitOverRow(std::uint32_t s, std::uint32_t* d, int n) {
  for (int i = 0; i < n; ++i) d[i] = BlitOver(s, d[i]);
}

// A texel modulated by a colour, then copied or blended over `d` with a division by 255 at
// each step: the renderer's general blitter, which its textured triangles share. Modulating by
// 255 and weighting by a full alpha change nothing, so every step is taken, branch-free.
struct Modulation {
  bool blend = false;
  std::uint32_t src_opaque = 0;  // 255: the source has no alpha channel
  std::uint32_t dst_opaque = 0;  // 255: the frame has none
  std::uint32_t alpha_mask = 0;  // where the frame keeps alpha

  Modulation(Blend b, bool src_alpha, bool dst_alpha)
      : blend(b == Blend::kAlpha),
        src_opaque(src_alpha ? 0 : 255),
        dst_opaque(dst_alpha ? 0 : 255),
        alpha_mask(dst_alpha ? 0xff000000u : 0) {}

  template <bool kBlend>
  std::uint32_t Apply(std::uint32_t s, Rgba8 m, std::uint32_t d) const {
    std::uint32_t a = Div255(((s >> 24) | src_opaque) * m.a);
    std::uint32_t r = Div255(((s >> 16) & 255) * m.r);
    std::uint32_t g = Div255(((s >> 8) & 255) * m.g);
    std::uint32_t b = Div255((s & 255) * m.b);
    if constexpr (kBlend) {
      r = Div255(r * a);
      g = Div255(g * a);
      b = Div255(b * a);
      const std::uint32_t inverse = 255 - a;
      r += Div255(inverse * ((d >> 16) & 255));
      g += Div255(inverse * ((d >> 8) & 255));
      b += Div255(inverse * (d & 255));
      a += Div255(inverse * ((d >> 24) | dst_opaque));
    }
    return ((a << 24) & alpha_mask) | (r << 16) | (g << 8) | b;
  }

  std::uint32_t Apply(std::uint32_t s, Rgba8 m, std::uint32_t d) const {
    return blend ? Apply<true>(s, m, d) : Apply<false>(s, m, d);
  }

  void Row(const std::uint32_t* s, std::uint32_t* d, int n, Rgba8 m) const {
    int i = 0;
#if defined(__SSE2__)
    const __m128i mod = _mm_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
    const __m128i src_or = _mm_set1_epi32(static_cast<int>(src_opaque << 24));
    const __m128i dst_or = _mm_set1_epi32(static_cast<int>(dst_opaque << 24));
    const __m128i keep = _mm_set1_epi32(static_cast<int>(alpha_mask | 0x00ffffffu));
    const __m128i full = _mm_set1_epi16(255);
    const auto apply = [&](__m128i s16, __m128i d16) {
      __m128i t = lanes::Div255(_mm_mullo_epi16(s16, mod));
      if (!blend) return t;
      const __m128i a = lanes::SpreadAlpha(t);
      t = lanes::Div255(_mm_mullo_epi16(t, lanes::ColorWeight(a)));
      return _mm_add_epi16(t, lanes::Div255(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a))));
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i sv = _mm_or_si128(lanes::Load(s + i), src_or);
      // Four fully clear texels blended leave the pixels' colours as they are (a frame
      // without alpha keeps its unused byte too, which nothing reads).
      if (blend && _mm_movemask_epi8(
                       _mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), _mm_setzero_si128())) == 0xFFFF) {
        continue;
      }
      const __m128i dv = _mm_or_si128(lanes::Load(d + i), dst_or);
      const __m128i out = _mm_packus_epi16(apply(lanes::Low(sv), lanes::Low(dv)),
                                           apply(lanes::High(sv), lanes::High(dv)));
      lanes::Store(d + i, _mm_and_si128(out, keep));
    }
#endif
    for (; i < n; ++i) d[i] = blend ? Apply<true>(s[i], m, d[i]) : Apply<false>(s[i], m, d[i]);
  }
};

// One row of a blended rectangle: each channel keeps `inverse` / 255 of itself and gains the
// colour's share `add` (already weighted by its alpha). Four pixels at a time in 16-bit lanes
// where SSE2 is there (every x86-64), the same arithmetic one pixel at a time elsewhere.
void BlendFillRow(std::uint32_t* row, int n, std::uint32_t inverse, Rgba8 add, std::uint32_t mask) {
  int x = 0;
#if defined(__SSE2__)
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inverse));
  const __m128i share = _mm_setr_epi16(add.b, add.g, add.r, add.a, add.b, add.g, add.r, add.a);
  const __m128i keep = _mm_set1_epi32(static_cast<int>(mask));
  const auto blend = [&](__m128i c) {
    return _mm_add_epi16(lanes::Div255(_mm_mullo_epi16(c, inv)), share);
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i d = lanes::Load(row + x);
    const __m128i out = _mm_packus_epi16(blend(lanes::Low(d)), blend(lanes::High(d)));
    lanes::Store(row + x, _mm_and_si128(out, keep));
  }
#endif
  for (; x < n; ++x) {
    const std::uint32_t d = row[x];
    row[x] = (((Div255(inverse * (d >> 24)) + add.a) << 24) |
              ((Div255(inverse * ((d >> 16) & 255)) + add.r) << 16) |
              ((Div255(inverse * ((d >> 8) & 255)) + add.g) << 8) |
              (Div255(inverse * (d & 255)) + add.b)) &
             mask;
  }
}

struct ColorSteppers {
  Stepper r, g, b, a;
  void Start(const Triangle& t, const Int (&w)[3], const Corner (&c)[3]) {
    t.StartLerp(r, w, c[0].color.r, c[1].color.r, c[2].color.r);
    t.StartLerp(g, w, c[0].color.g, c[1].color.g, c[2].color.g);
    t.StartLerp(b, w, c[0].color.b, c[1].color.b, c[2].color.b);
    t.StartLerp(a, w, c[0].color.a, c[1].color.a, c[2].color.a);
  }
  void Next() {
    r.Next();
    g.Next();
    b.Next();
    a.Next();
  }
  Rgba8 Value() const {
    return {static_cast<std::uint8_t>(r.q), static_cast<std::uint8_t>(g.q),
            static_cast<std::uint8_t>(b.q), static_cast<std::uint8_t>(a.q)};
  }
};

bool Uniform(const Corner (&c)[3]) {
  return c[0].color == c[1].color && c[1].color == c[2].color;
}

}  // namespace

PixelRect Intersect(PixelRect a, PixelRect b) {
  const int x0 = std::max(a.x, b.x);
  const int y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w);
  const int y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void FillTriangle(const PixelBuffer& dst, PixelRect clip, const Corner (&corners)[3], Blend blend) {
  Triangle t;
  if (!t.Setup(corners, dst, clip)) return;
  const Rgba8 c0 = corners[0].color;
  if (Uniform(corners)) {
    if (blend == Blend::kCopy) {
      const std::uint32_t value = Pack(dst.has_alpha, c0.r, c0.g, c0.b, c0.a);
      t.ForEachSpan([&](int y, int x0, int x1, const Int(&)[3]) {
        std::fill(Row(dst, y) + x0, Row(dst, y) + x1 + 1, value);
      });
    } else {
      const std::uint32_t value = Pack(true, c0.r, c0.g, c0.b, c0.a);
      t.ForEachSpan([&](int y, int x0, int x1, const Int(&)[3]) {
        BlitOverRow(value, Row(dst, y) + x0, x1 - x0 + 1);
      });
    }
    return;
  }
  t.ForEachSpan([&](int y, int x0, int x1, const Int(&w)[3]) {
    ColorSteppers color;
    color.Start(t, w, corners);
    std::uint32_t* row = Row(dst, y);
    for (int x = x0; x <= x1; ++x, color.Next()) {
      const Rgba8 c = color.Value();
      row[x] = blend == Blend::kCopy ? Pack(dst.has_alpha, c.r, c.g, c.b, c.a)
                                     : BlitOver(Pack(true, c.r, c.g, c.b, c.a), row[x]);
    }
  });
}

namespace {

// The texels at the next `n` steps of `su` and `sv` (a texel column and row each) into `out`;
// both steppers end `n` steps on. Four steps at a time in 32-bit lanes where the numbers fit
// (lane k takes every fourth step from the k-th, each four steps one exact quotient and
// remainder step), one at a time otherwise.
void GatherTexels(Stepper& su, Stepper& sv, const std::uint32_t* texels, std::ptrdiff_t pitch,
                  std::uint32_t* out, int n) {
  int i = 0;
#if defined(__SSE2__)
  constexpr Int kFits = Int{1} << 29;
  const auto fits = [&](const Stepper& s) {
    return s.area < kFits && s.q >= 0 && s.q < (1 << 16) && s.dq > -(1 << 16) && s.dq < (1 << 16);
  };
  if (n >= 8 && pitch < (1 << 14) && fits(su) && fits(sv)) {
    alignas(16) std::int32_t qu[4];
    alignas(16) std::int32_t ru[4];
    alignas(16) std::int32_t qv[4];
    alignas(16) std::int32_t rv[4];
    Stepper u = su;
    Stepper v = sv;
    for (int k = 0; k < 4; ++k, u.Next(), v.Next()) {
      qu[k] = static_cast<std::int32_t>(u.q);
      ru[k] = static_cast<std::int32_t>(u.r);
      qv[k] = static_cast<std::int32_t>(v.q);
      rv[k] = static_cast<std::int32_t>(v.r);
    }
    // Four steps: 4 * (dq * area + dr) = (4 * dq + 4 * dr / area) * area + 4 * dr % area.
    const auto four = [](const Stepper& s, __m128i& dq4, __m128i& dr4, __m128i& limit,
                         __m128i& area) {
      dq4 = _mm_set1_epi32(static_cast<int>(4 * s.dq + (4 * s.dr) / s.area));
      dr4 = _mm_set1_epi32(static_cast<int>((4 * s.dr) % s.area));
      limit = _mm_set1_epi32(static_cast<int>(s.area - 1));
      area = _mm_set1_epi32(static_cast<int>(s.area));
    };
    __m128i dq4u, dr4u, limit_u, area_u, dq4v, dr4v, limit_v, area_v;
    four(su, dq4u, dr4u, limit_u, area_u);
    four(sv, dq4v, dr4v, limit_v, area_v);
    __m128i vqu = _mm_load_si128(reinterpret_cast<const __m128i*>(qu));
    __m128i vru = _mm_load_si128(reinterpret_cast<const __m128i*>(ru));
    __m128i vqv = _mm_load_si128(reinterpret_cast<const __m128i*>(qv));
    __m128i vrv = _mm_load_si128(reinterpret_cast<const __m128i*>(rv));
    // Texel offsets: the row's start kept as qv * pitch, moved by whole rows.
    const auto p = static_cast<int>(pitch);
    __m128i row_start = _mm_setr_epi32(qv[0] * p, qv[1] * p, qv[2] * p, qv[3] * p);
    const __m128i pitch4 = _mm_set1_epi32(p);
    const int row_step = static_cast<int>(4 * sv.dq + (4 * sv.dr) / sv.area) * p;
    const __m128i row_step4 = _mm_set1_epi32(row_step);
    alignas(16) std::int32_t at[4];
    for (; i + 4 <= n; i += 4) {
      _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_add_epi32(row_start, vqu));
      out[i] = texels[at[0]];
      out[i + 1] = texels[at[1]];
      out[i + 2] = texels[at[2]];
      out[i + 3] = texels[at[3]];
      vru = _mm_add_epi32(vru, dr4u);
      const __m128i carry_u = _mm_cmpgt_epi32(vru, limit_u);  // all ones where it wraps
      vqu = _mm_sub_epi32(_mm_add_epi32(vqu, dq4u), carry_u);
      vru = _mm_sub_epi32(vru, _mm_and_si128(area_u, carry_u));
      vrv = _mm_add_epi32(vrv, dr4v);
      const __m128i carry_v = _mm_cmpgt_epi32(vrv, limit_v);
      vqv = _mm_sub_epi32(_mm_add_epi32(vqv, dq4v), carry_v);
      vrv = _mm_sub_epi32(vrv, _mm_and_si128(area_v, carry_v));
      row_start =
          _mm_add_epi32(_mm_add_epi32(row_start, row_step4), _mm_and_si128(pitch4, carry_v));
    }
    // Lane 0 has taken the i steps.
    su.q = _mm_cvtsi128_si32(vqu);
    su.r = _mm_cvtsi128_si32(vru);
    sv.q = _mm_cvtsi128_si32(vqv);
    sv.r = _mm_cvtsi128_si32(vrv);
  }
#endif
  for (; i < n; ++i, su.Next(), sv.Next()) out[i] = texels[sv.q * pitch + su.q];
}

}  // namespace

void TextureTriangle(const PixelBuffer& dst, PixelRect clip, const Texels& src,
                     const Corner (&corners)[3], Blend blend) {
  if (src.width <= 0 || src.height <= 0) return;
  Triangle t;
  if (!t.Setup(corners, dst, clip)) return;
  // The texel coordinates reach their largest value only at a corner: pulled in by one, as the
  // renderer does, so the last column and row are sampled as wide as the others.
  Int u[3] = {corners[0].u, corners[1].u, corners[2].u};
  Int v[3] = {corners[0].v, corners[1].v, corners[2].v};
  const auto pull_in = [](Int(&s)[3], int size) {
    const Int lo = std::min({s[0], s[1], s[2]});
    const Int hi = std::max({s[0], s[1], s[2]});
    for (Int& k : s) {
      if (hi > lo && k == hi) --k;
      k = std::clamp<Int>(k, 0, size - 1);
    }
  };
  pull_in(u, src.width);
  pull_in(v, src.height);

  const bool uniform = Uniform(corners);
  const Rgba8 c0 = corners[0].color;
  const Rgba8 white;
  const Modulation mod(blend, src.has_alpha, dst.has_alpha);
  const bool plain_copy = !mod.blend && src.has_alpha == dst.has_alpha && uniform && c0 == white;

  t.ForEachSpan([&](int y, int x0, int x1, const Int(&w)[3]) {
    Stepper su;
    Stepper sv;
    t.StartLerp(su, w, u[0], u[1], u[2]);
    t.StartLerp(sv, w, v[0], v[1], v[2]);
    std::uint32_t* row = Row(dst, y);
    const std::uint32_t* texels = src.pixels;  // locals: the row's writes may not alias them
    const std::ptrdiff_t pitch = src.pitch;
    const auto texel = [&]() {
      return texels[sv.q * pitch + su.q];
    };
    if (plain_copy) {
      GatherTexels(su, sv, texels, pitch, row + x0, x1 - x0 + 1);
      return;
    }
    if (uniform) {
      // The texels gathered a run at a time, then modulated and blended in one loop.
      constexpr int kRun = 128;
      std::uint32_t run[kRun];
      for (int x = x0; x <= x1; x += kRun) {
        const int n = std::min(kRun, x1 - x + 1);
        GatherTexels(su, sv, texels, pitch, run, n);
        mod.Row(run, row + x, n, c0);
      }
      return;
    }
    ColorSteppers color;
    color.Start(t, w, corners);
    for (int x = x0; x <= x1; ++x, su.Next(), sv.Next(), color.Next()) {
      row[x] = mod.Apply(texel(), color.Value(), row[x]);
    }
  });
}

void FillRect(const PixelBuffer& dst, PixelRect clip, PixelRect rect, Rgba8 color, Blend blend) {
  rect = Intersect(Intersect(rect, {0, 0, dst.width, dst.height}), clip);
  if (rect.w <= 0 || rect.h <= 0) return;
  if (blend == Blend::kCopy) {
    const std::uint32_t value = Pack(dst.has_alpha, color.r, color.g, color.b, color.a);
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
      std::fill(Row(dst, y) + rect.x, Row(dst, y) + rect.x + rect.w, value);
    }
    return;
  }
  // The colour weighted by its alpha once; each pixel keeps the rest of its own.
  const unsigned a = color.a;
  const unsigned inverse = 255 - a;
  const unsigned r = Div255(color.r * a);
  const unsigned g = Div255(color.g * a);
  const unsigned b = Div255(color.b * a);
  const std::uint32_t mask = dst.has_alpha ? 0xffffffffu : 0x00ffffffu;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    BlendFillRow(Row(dst, y) + rect.x, rect.w, inverse,
                 {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                  static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)},
                 mask);
  }
}

bool CopyRect(const PixelBuffer& dst, PixelRect clip, const Texels& src, PixelRect src_rect, int x,
              int y, Rgba8 modulate, Blend blend) {
  const Rgba8 white;
  const bool plain = modulate == white;
  // An opaque picture blended is copied; faded only, it goes through a blitter of its own.
  if (blend == Blend::kAlpha && !src.has_alpha) {
    const bool faded_only =
        modulate.a != 255 && modulate.r == 255 && modulate.g == 255 && modulate.b == 255;
    if (faded_only) return false;
    if (plain) blend = Blend::kCopy;
  }
  const Modulation mod(blend, src.has_alpha, dst.has_alpha);
  // The part of the source inside the picture, then the part of that inside the clip.
  const PixelRect inside = Intersect(src_rect, {0, 0, src.width, src.height});
  x += inside.x - src_rect.x;
  y += inside.y - src_rect.y;
  const PixelRect shown =
      Intersect(Intersect({x, y, inside.w, inside.h}, {0, 0, dst.width, dst.height}), clip);
  if (shown.w <= 0 || shown.h <= 0) return true;
  const int sx = inside.x + shown.x - x;
  const int sy = inside.y + shown.y - y;
  for (int row = 0; row < shown.h; ++row) {
    const std::uint32_t* s = src.pixels + static_cast<std::ptrdiff_t>(sy + row) * src.pitch + sx;
    std::uint32_t* d = Row(dst, shown.y + row) + shown.x;
    if (plain && blend == Blend::kCopy) {
      if (src.has_alpha == dst.has_alpha) {
        std::copy(s, s + shown.w, d);
      } else {
        for (int i = 0; i < shown.w; ++i) {
          d[i] = Pack(dst.has_alpha, (s[i] >> 16) & 255, (s[i] >> 8) & 255, s[i] & 255, 255);
        }
      }
      continue;
    }
    if (plain) {
      BlitOverRow(s, d, shown.w);
      continue;
    }
    mod.Row(s, d, shown.w, modulate);
  }
  return true;
}

namespace {

// Where one stretched pixel samples its source along one side: between texel `index` and the
// next, `frac` / 128 of the way.
struct StretchSample {
  int index = 0;
  int frac = 0;
};

constexpr int kStretchBits = 7;
constexpr int kStretchOne = 1 << kStretchBits;

// Samples of stretched pixels [from, to) of `dst_n` from `src_n` texels, in 16.16 fixed point
// stepped from the first pixel centre; before the first texel centre the first texel, past the
// last pair the last texel (`last_pair`: as the second of the last pair, else on its own).
void StretchSamples(int src_n, int dst_n, int from, int to, bool last_pair,
                    std::vector<StretchSample>& out) {
  const auto step = static_cast<Int>((static_cast<std::uint32_t>(src_n) << 16) /
                                     static_cast<std::uint32_t>(dst_n));
  const Int start = ((step * 32768 + 0x8000) >> 16) - 32768;
  out.clear();
  for (int i = from; i < to; ++i) {
    const Int fp = start + static_cast<Int>(i) * step;
    if (fp < 0) {
      out.push_back({0, 0});
    } else if ((fp >> 16) > src_n - 2) {
      out.push_back(last_pair ? StretchSample{src_n - 2, kStretchOne}
                              : StretchSample{src_n - 1, 0});
    } else {
      out.push_back({static_cast<int>(fp >> 16), static_cast<int>((fp >> 9) & (kStretchOne - 1))});
    }
  }
}

}  // namespace

namespace {

// The first run of `samples` (indices into it) reading no texel outside [lo, hi).
PixelSpan SamplesWithin(const std::vector<StretchSample>& samples, int lo, int hi) {
  const auto n = static_cast<int>(samples.size());
  PixelSpan span{n, n};
  if (lo >= hi) return {};
  for (int i = 0; i < n; ++i) {
    const StretchSample s = samples[static_cast<std::size_t>(i)];
    // A texel weighted 0 is not read.
    const int first = s.frac == kStretchOne ? s.index + 1 : s.index;
    const int last = s.frac != 0 ? s.index + 1 : s.index;
    const bool within = first >= lo && last < hi;
    if (within && span.first == n) span.first = i;
    if (!within && span.first != n) {
      span.last = i;
      return span;
    }
  }
  if (span.first == n) return {};
  return span;
}

// Stretched pixels reading only a run of equal texels all equal the first of them (any blend of
// equal values is that value): a run of two or more, else none.
PixelSpan RepeatingSamples(const std::vector<StretchSample>& samples, int lo, int hi) {
  const PixelSpan span = SamplesWithin(samples, lo, hi);
  return span.last - span.first >= 2 ? span : PixelSpan{};
}

}  // namespace

PixelSpan StretchedWithin(int src_n, int dst_n, int lo, int hi, bool columns) {
  std::vector<StretchSample> samples;
  if (src_n < 2 || dst_n <= 0 || lo >= hi) return {};
  StretchSamples(src_n, dst_n, 0, dst_n, columns, samples);
  return SamplesWithin(samples, lo, hi);
}

bool StretchLinear(const Texels& src, PixelRect src_rect, int width, int height, PixelRect part,
                   std::uint32_t* out, int out_pitch, const RepeatedRuns* runs) {
#if defined(__SSE2__) || defined(__ARM_NEON)
  const PixelRect inside = Intersect(src_rect, {0, 0, src.width, src.height});
  if (inside.x != src_rect.x || inside.y != src_rect.y || inside.w != src_rect.w ||
      inside.h != src_rect.h || src_rect.w < 2 || src_rect.h < 2 || src_rect.w > 32767 ||
      src_rect.h > 32767 || width <= 0 || height <= 0 || width > 65535 || height > 65535) {
    return false;
  }
  part = Intersect(part, {0, 0, width, height});
  if (part.w <= 0 || part.h <= 0) return true;
  thread_local std::vector<StretchSample> columns;
  thread_local std::vector<StretchSample> rows;
  thread_local std::vector<std::uint16_t> across[2];
  // A picture painted a few rows at a time asks for the same columns again and again.
  // Columns reading only a run of equal texel columns: [first, last) of the part.
  thread_local PixelSpan same_cols;
  thread_local std::array<int, 6> columns_for{-1, -1, -1, -1, -1, -1};
  const std::array<int, 6> wanted{src_rect.w,
                                  width,
                                  part.x,
                                  part.w,
                                  runs != nullptr ? runs->col0 - src_rect.x : 0,
                                  runs != nullptr ? runs->col1 - src_rect.x : 0};
  // Each column's weights of its two texels, four lanes each.
  thread_local std::vector<std::uint16_t> left_weights;
  thread_local std::vector<std::uint16_t> right_weights;
  if (columns_for != wanted) {
    StretchSamples(src_rect.w, width, part.x, part.x + part.w, true, columns);
    left_weights.clear();
    right_weights.clear();
    for (const StretchSample& column : columns) {
      left_weights.insert(left_weights.end(), 4,
                          static_cast<std::uint16_t>(kStretchOne - column.frac));
      right_weights.insert(right_weights.end(), 4, static_cast<std::uint16_t>(column.frac));
    }
    same_cols = RepeatingSamples(columns, wanted[4], wanted[5]);
    columns_for = wanted;
  }
  StretchSamples(src_rect.h, height, part.y, part.y + part.h, false, rows);
  // Columns and rows of the part that repeat: the first of each run is worked out, the rest
  // copied from it.
  const PixelSpan same_rows =
      runs != nullptr ? RepeatingSamples(rows, runs->row0 - src_rect.y, runs->row1 - src_rect.y)
                      : PixelSpan{};
  // Columns worked out: [0, worked_end) and [worked_again, part.w).
  const int worked_end = same_cols.first != same_cols.last ? same_cols.first + 1 : part.w;
  const int worked_again = same_cols.first != same_cols.last ? same_cols.last : part.w;
  // The weighted sum over the four texels has no rounding before its last shift, so it may be
  // taken across each source row first (kept for the stretched rows that share it) and down
  // the column after: the same value as SDL's down-then-across.
  const auto n = static_cast<std::size_t>(part.w) * 4;
  int across_row[2] = {-1, -1};
  const auto row_across = [&](int index, int keep) -> const std::uint16_t* {
    for (int k = 0; k < 2; ++k) {
      if (across_row[k] == index) return across[k].data();
    }
    const int slot = across_row[0] == keep ? 1 : 0;
    across_row[slot] = index;
    std::vector<std::uint16_t>& out_row = across[slot];
    out_row.resize(n);
    const std::uint32_t* texel_row =
        src.pixels + static_cast<std::ptrdiff_t>(src_rect.y + index) * src.pitch + src_rect.x;
    const auto across_columns = [&](int c, int c1) {
      std::uint16_t* o = out_row.data();
#if defined(__SSE2__)
      // Two columns at a time: each one's texel pair loaded together, weighted in 16-bit lanes
      // (255 * 128 at most, so no lane overflows).
      for (; c + 2 <= c1; c += 2) {
        const StretchSample first = columns[static_cast<std::size_t>(c)];
        const StretchSample second = columns[static_cast<std::size_t>(c) + 1];
        const __m128i pairs = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel_row + first.index)),
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(texel_row + second.index)));
        // a0 a1 b0 b1: the left texels, then the right ones.
        const __m128i sorted = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 1, 2, 0));
        const __m128i left = lanes::Load(reinterpret_cast<const std::uint32_t*>(
            left_weights.data() + static_cast<std::size_t>(c) * 4));
        const __m128i right = lanes::Load(reinterpret_cast<const std::uint32_t*>(
            right_weights.data() + static_cast<std::size_t>(c) * 4));
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(lanes::Low(sorted), left),
                                          _mm_mullo_epi16(lanes::High(sorted), right));
        lanes::Store(reinterpret_cast<std::uint32_t*>(o + static_cast<std::ptrdiff_t>(c) * 4), sum);
      }
#endif
      for (; c < c1; ++c) {
        const StretchSample column = columns[static_cast<std::size_t>(c)];
        const std::uint32_t a = texel_row[column.index];
        const std::uint32_t b = texel_row[column.index + 1];
        const auto right = static_cast<unsigned>(column.frac);
        const unsigned left = kStretchOne - right;
        for (int shift = 0; shift < 32; shift += 8) {
          o[static_cast<std::ptrdiff_t>(c) * 4 + shift / 8] = static_cast<std::uint16_t>(
              ((a >> shift) & 255) * left + ((b >> shift) & 255) * right);
        }
      }
    };
    across_columns(0, worked_end);
    across_columns(worked_again, part.w);
    return out_row.data();
  };
  for (int r = 0; r < part.h; ++r) {
    std::uint32_t* d = out + static_cast<std::ptrdiff_t>(r) * out_pitch;
    if (r > same_rows.first && r < same_rows.last) {
      std::copy_n(out + static_cast<std::ptrdiff_t>(same_rows.first) * out_pitch, part.w, d);
      continue;
    }
    const StretchSample row = rows[static_cast<std::size_t>(r)];
    const std::uint16_t* top = row_across(row.index, -2);
    const std::uint16_t* bottom = row.frac != 0 ? row_across(row.index + 1, row.index) : top;
    const auto down = static_cast<unsigned>(row.frac);
    const unsigned up = kStretchOne - down;
    const auto down_columns = [&](int c, int c1) {
#if defined(__SSE2__)
      const __m128i weights =
          _mm_setr_epi16(static_cast<short>(up), static_cast<short>(down), static_cast<short>(up),
                         static_cast<short>(down), static_cast<short>(up), static_cast<short>(down),
                         static_cast<short>(up), static_cast<short>(down));
      for (; c + 2 <= c1; c += 2) {
        const __m128i t = lanes::Load(
            reinterpret_cast<const std::uint32_t*>(top + static_cast<std::ptrdiff_t>(c) * 4));
        const __m128i b = lanes::Load(
            reinterpret_cast<const std::uint32_t*>(bottom + static_cast<std::ptrdiff_t>(c) * 4));
        const __m128i first = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), weights), 14);
        const __m128i second =
            _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), weights), 14);
        const __m128i packed =
            _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + c), packed);
      }
#endif
      for (; c < c1; ++c) {
        std::uint32_t pixel = 0;
        for (int k = 0; k < 4; ++k) {
          const auto i = static_cast<std::size_t>(c) * 4 + static_cast<std::size_t>(k);
          pixel |= ((top[i] * up + bottom[i] * down) >> (2 * kStretchBits)) << (8 * k);
        }
        d[c] = pixel;
      }
    };
    down_columns(0, worked_end);
    if (worked_end < worked_again) std::fill(d + worked_end, d + worked_again, d[worked_end - 1]);
    down_columns(worked_again, part.w);
  }
  return true;
#else
  (void)src;
  (void)src_rect;
  (void)width;
  (void)height;
  (void)part;
  (void)out;
  (void)out_pitch;
  (void)runs;
  return false;
#endif
}

}  // namespace engine::software
