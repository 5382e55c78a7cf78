// Pictures of the world: terrain, cars, goal, traps, pickups. Cars face right.
#include <cmath>
#include <vector>

#include "engine/art/art_kit.h"
#include "engine/art/palette.h"
#include "game/art/game_art.h"

namespace inkway::art {

// The canvas, shapes and palette every painter draws with.
using namespace engine::art;
using engine::Color;
using engine::kDegToRad;
using engine::Vec2;

namespace {

using namespace palette;
constexpr float kLine = 4.f;  // outline width in pixels for world art

// Copies the points into a vector, because a braced list held in an `auto` variable would not own
// them past the statement.
std::vector<Vec2> Pts(std::initializer_list<Vec2> list) {
  return {list};
}

// Layers the tile from back to front: dirt gradient, pebbles, grass, a dark band along the grass
// edge, and a bright strip on top. Y grows downwards, so the grass sits at small y values.
void PaintGround(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  c.FillAll(Gradient({0.f, 40.f}, kDirt, {0.f, h}, kDirtDark));
  // Pebbles: fixed positions, repeated so the tile wraps horizontally.
  const Vec2 pebbles[] = {{40, 110}, {150, 90}, {210, 170}, {90, 200}, {180, 235}, {20, 240}};
  for (Vec2 p : pebbles)
    c.Fill(RoundedRect(p - Vec2{11, 7}, p + Vec2{11, 7}, 7), Shade(kDirt, 0.8f));
  // Grass cap with a scalloped lower edge (period divides the tile width, so it tiles).
  auto edge = [w](float x) {
    // Four whole waves fit in the width, so both ends meet at the same height. On a 200 px tile a
    // wave is 50 px long and the edge runs between y = 38 and y = 54, with 54 at x = 0 and again
    // at x = 200.
    return 46.f + 8.f * std::cos(x / w * 2.f * std::numbers::pi_v<float> * 4.f);
  };
  // Cutting everything below the curve out of a plain rectangle leaves the scallops. The rectangle
  // must reach below the curve's lowest point, 54, so that its own straight bottom at 80 never
  // shows. The 2 px overhang keeps the side edges off the canvas.
  c.Fill(Subtract(RoundedRect({-2, -2}, {w + 2, 80}, 0), BelowCurve(edge, -2.f, w + 2.f, h + 2.f)),
         kGrass);
  // The same curve raised by 8 px, minus the original, leaves a band 8 px high that follows the
  // scallops. Both must use the same `edge`, or the band would drift off the grass.
  c.Fill(Subtract(BelowCurve([&](float x) { return edge(x) - 8.f; }, -2.f, w + 2.f, h),
                  BelowCurve(edge, -2.f, w + 2.f, h + 2.f)),
         kGrassDark);
  c.Fill(RoundedRect({-2, 0}, {w + 2, 10}, 0), Shade(kGrass, 1.25f));
}

void PaintPlatform(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const Shape body = RoundedRect({kLine, kLine}, {w - kLine, h - kLine}, 18);
  c.FillOutlined(body, Gradient({0, 0}, Shade(kStone, 1.15f), {0, h}, kStone), kOutline, kLine);
  // Clipping to the body keeps the grass inside its rounded corners. At a height of 80 the grass
  // ends at y = 25.6 and the dark strip fills the last 5 px of it.
  c.Fill(Intersect(body, RoundedRect({0, 0}, {w, h * 0.32f}, 0)), kGrass);
  c.Fill(Intersect(body, RoundedRect({0, h * 0.32f - 5}, {w, h * 0.32f}, 0)), kGrassDark);
  // A width of 400 gives six dashes, starting at x = 40, 104, 168, 232, 296 and 360. The limit of
  // w - 20 leaves out a dash that would begin in the right end.
  for (float x = 40; x < w - 20; x += 64) {
    c.Fill(Capsule({x, h * 0.62f}, {x + 18, h * 0.62f}, 6), Shade(kStone, 0.85f));
  }
}

// Most positions are fixed pixels for a canvas 280 wide; the front parts follow `right`, so the
// nose can be shortened for a ram. PaintCarWithWheels depends on the arch centres used here, x =
// 74 and x = right - 62 at y = 120.
void PaintCar(RasterCanvas& c, Color body_color, bool ram) {
  const float w = static_cast<float>(c.width());
  const Color dark = Shade(body_color, 0.78f);
  const Color light = Shade(body_color, 1.3f);
  // Cabin (roof and windows) first so the body overlaps its base.
  const auto cabin_pts = Pts({{78, 64}, {100, 18}, {186, 18}, {216, 64}});
  const Shape cabin = Polygon(cabin_pts).Grow(6);
  c.FillOutlined(cabin, body_color, kOutline, kLine);
  const auto rear_win = Pts({{102, 60}, {116, 30}, {140, 30}, {140, 60}});
  const auto front_win = Pts({{150, 60}, {150, 30}, {176, 30}, {198, 60}});
  c.Fill(Polygon(rear_win).Grow(2), kGlass);
  c.Fill(Polygon(front_win).Grow(2), kGlass);
  c.Fill(Capsule({120, 36}, {112, 52}, 5), WithAlpha(kWhite, 0.8f));
  // Body with wheel arches cut out.
  const float right = ram ? w - 34 : w - 10;
  Shape body = RoundedRect({10, 58}, {right, 116}, 22);
  // The arches are cut from the shape before it is painted, so the outline follows them and the
  // canvas stays clear where the wheels go.
  body = Subtract(body, Circle({74, 120}, 30));
  body = Subtract(body, Circle({right - 62, 120}, 30));
  c.FillOutlined(body, Gradient({0, 58}, light, {0, 116}, body_color), kOutline, kLine);
  // Intersecting with the cut body keeps this lower shadow out of the arches and the rounded
  // corners. Only y = 100 to 116 is left of it.
  c.Fill(Intersect(body, RoundedRect({0, 100}, {w, 130}, 0)), dark);
  c.Fill(Capsule({34, 72}, {right - 40, 72}, 5), WithAlpha(kWhite, 0.45f));
  // Lights and door handle.
  c.Fill(RoundedRect({right - 18, 70}, {right - 4, 84}, 5), kYellow);
  c.Fill(RoundedRect({14, 70}, {24, 84}, 4), kRed);
  c.Fill(Capsule({150, 78}, {162, 78}, 5), dark);
  if (ram) {
    // Destroyer car: a steel ram plate on the nose.
    const auto plate = Pts({{w - 40, 50}, {w - 14, 60}, {w - 14, 118}, {w - 40, 124}});
    // The plate starts at x = 240, 6 px inside the body's end at 246, so no gap shows between
    // them. It is painted after the body to cover that seam.
    c.FillOutlined(Polygon(plate), kMetal, kOutline, kLine);
    // Four rivets, at y = 66, 82, 98 and 114, on the plate's middle line: x = 253 lies halfway
    // between 240 and 266.
    for (float y = 66; y < 116; y += 16) c.Fill(Circle({w - 27, y}, 4), kMetalDark);
  }
}

// Shared by the separate wheel picture and the cars with fixed wheels. Parts scale with `r`, but
// the outline and a few line widths stay in pixels, so a small wheel looks slightly heavier.
void PaintWheelAt(RasterCanvas& c, Vec2 m, float r) {
  c.FillOutlined(Circle(m, r), kTyre, kOutline, kLine);
  c.Fill(Circle(m, r * 0.6f), kMetal);
  c.Fill(Circle(m, r * 0.6f).Grow(-3), Shade(kMetal, 1.2f));
  for (int i = 0; i < 5; ++i) {
    // Five spokes spaced 72 degrees apart make a full turn. Each ends at half the radius, inside
    // the metal disc that reaches 0.6 of it.
    const float a = static_cast<float>(i) * 72.f * kDegToRad;
    c.Fill(Capsule(m, m + Vec2{std::cos(a), std::sin(a)} * r * 0.5f, r * 0.16f), kMetalDark);
  }
  c.Fill(Circle(m, r * 0.18f), kMetalDark);
  c.Fill(Arc(m, r * 0.8f, 200, 250, 4), WithAlpha(kWhite, 0.35f));
}

void PaintWheel(RasterCanvas& c) {
  const float s = static_cast<float>(c.width());
  // Taking kLine off the radius leaves a margin for the outline: an 88 px canvas gives a radius of
  // 40 around (44, 44).
  PaintWheelAt(c, {s * 0.5f, s * 0.5f}, s * 0.5f - kLine);
}

// A whole car for menus and reward screens: in play the wheels are objects of their own.
void PaintCarWithWheels(RasterCanvas& c, Color body_color) {
  PaintCar(c, body_color, false);
  // Has to equal `right` in PaintCar for a car without a ram. At 280 wide the wheels land on x =
  // 74 and x = 208, and their radius of 27 leaves 3 px of the 30 px arch free.
  const float right = static_cast<float>(c.width()) - 10;
  for (const float x : {74.f, right - 62}) PaintWheelAt(c, {x, 120}, 27);
}

void PaintFlag(RasterCanvas& c) {
  const float h = static_cast<float>(c.height());
  c.FillOutlined(Capsule({30, 24}, {30, h - 14}, 10), kMetal, kOutline, kLine);
  c.FillOutlined(Circle({30, 20}, 11), kGold, kOutline, kLine);
  c.FillOutlined(RoundedRect({12, h - 22}, {48, h - 6}, 6), kMetalDark, kOutline, kLine);
  // Chequered cloth with a gentle wave.
  auto top = [](float x) {
    // The wave repeats after 120 px, starting at the cloth's left side. At x = 66, a quarter of
    // the way, the top reaches its lowest point, y = 44.
    return 36.f + 8.f * std::sin((x - 36.f) / 120.f * 6.283f);
  };
  const auto cloth_pts = [&] {
    std::vector<Vec2> pts;
    // The top edge is walked left to right and the bottom edge back again, so the points form one
    // loop that does not cross itself. Both loops include x = 36 and x = 150, which closes the
    // sides.
    for (float x = 36; x <= 150; x += 6) pts.push_back({x, top(x)});
    for (float x = 150; x >= 36; x -= 6) pts.push_back({x, top(x) + 78.f});
    return pts;
  }();
  const Shape cloth = Polygon(cloth_pts);
  c.FillOutlined(
      cloth,
      [top](Vec2 p) {
        const int cx = static_cast<int>((p.x - 36.f) / 19.f);
        // Measuring down from the wavy top makes the squares bend with the cloth. The 114 by 78 px
        // cloth holds six columns of 19 px and four rows of 19.5 px; a pixel in column 2, row 1
        // has an odd sum and turns dark.
        const int cy = static_cast<int>((p.y - top(p.x)) / 19.5f);
        return ((cx + cy) % 2 == 0) ? kWhite : kInk;
      },
      kOutline, kLine);
}

void PaintStickFigure(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float cx = w * 0.5f;
  const float lw = 9.f;
  // A disc with a smaller one cut out gives a ring 9 px thick, as heavy as the limbs, and leaves
  // the face see-through.
  c.Fill(Subtract(Circle({cx, 30}, 22), Circle({cx, 30}, 22 - lw)), kInk);
  c.Fill(Capsule({cx, 54}, {cx, 120}, lw), kInk);
  c.Fill(Polyline(Pts({{cx - 30, 104}, {cx - 18, 78}, {cx, 68}}), lw), kInk);
  c.Fill(Polyline(Pts({{cx + 30, 104}, {cx + 18, 78}, {cx, 68}}), lw), kInk);
  c.Fill(Polyline(Pts({{cx - 26, 182}, {cx - 12, 150}, {cx, 120}}), lw), kInk);
  c.Fill(Polyline(Pts({{cx + 26, 182}, {cx + 12, 150}, {cx, 120}}), lw), kInk);
}

void PaintSpikes(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const int n = 4;
  // At 200 px wide, the space inside the margins is 192, so each spike gets 48 px. The 3 px taken
  // from each side of a triangle separates neighbours by 6 px.
  const float step = (w - 2 * kLine) / n;
  for (int i = 0; i < n; ++i) {
    const float x0 = kLine + step * static_cast<float>(i);
    const auto tri = Pts({{x0 + 3, h - 18}, {x0 + step * 0.5f, 8}, {x0 + step - 3, h - 18}});
    c.FillOutlined(Polygon(tri), kMetal, kOutline, kLine);
    const auto shine =
        Pts({{x0 + step * 0.5f, 14}, {x0 + step - 8, h - 20}, {x0 + step * 0.5f, h - 20}});
    c.Fill(Polygon(shine), Shade(kMetal, 0.82f));
  }
  // Painted last so the bar, whose top is at h - 22, hides the spikes' bottom edges at h - 18 and
  // the shaded halves' at h - 20.
  c.FillOutlined(RoundedRect({kLine, h - 22}, {w - kLine, h - kLine}, 6), kMetalDark, kOutline,
                 kLine);
}

// Block letters drawn with strokes, for the TNT label.
void PaintLetters(RasterCanvas& c, Vec2 origin, float size, float stroke, Color color) {
  // Strokes are given in units of the letter height. The three letters span 2.5 units across with
  // gaps of 0.25, and callers rely on that width to fit the label.
  const float s = size;
  auto line = [&](Vec2 a, Vec2 b) {
    c.Fill(Capsule(origin + a * s, origin + b * s, stroke), color);
  };
  line({0.f, 0.f}, {0.7f, 0.f});  // T
  line({0.35f, 0.f}, {0.35f, 1.f});
  line({0.95f, 1.f}, {0.95f, 0.f});  // N
  line({0.95f, 0.f}, {1.55f, 1.f});
  line({1.55f, 1.f}, {1.55f, 0.f});
  line({1.8f, 0.f}, {2.5f, 0.f});  // T
  line({2.15f, 0.f}, {2.15f, 1.f});
}

void PaintBarrel(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const Shape body = RoundedRect({kLine + 6, kLine + 4}, {w - kLine - 6, h - kLine - 4}, 26);
  c.FillOutlined(body, Gradient({0, 0}, Shade(kRed, 1.15f), {w, 0}, Shade(kRed, 0.85f)), kOutline,
                 kLine);
  for (float y : {h * 0.2f, h * 0.8f}) {
    c.Fill(Intersect(body, RoundedRect({0, y - 7}, {w, y + 7}, 0)), Shade(kRed, 0.6f));
  }
  c.Fill(Intersect(body, RoundedRect({14, 0}, {26, h}, 0)), WithAlpha(kWhite, 0.3f));
  c.FillOutlined(RoundedRect({20, h * 0.38f}, {w - 20, h * 0.62f}, 8), kYellow, kOutline, 3);
  // Divides by the label's 2.5-unit width so the text fits between 28 px side margins. At 120 px
  // wide, 64 / 2.5 gives letters 25.6 px high, running from x = 28 to x = 92.
  const float size = (w - 56) / 2.5f;
  PaintLetters(c, {28, h * 0.5f - size * 0.5f}, size, 6.f, kInk);
}

void PaintCannon(RasterCanvas& c) {
  const float h = static_cast<float>(c.height());
  // Barrel pointing right, base below; the pivot sits on the barrel's axis.
  const Shape barrel = RoundedRect({40, 28}, {178, 78}, 20);
  c.FillOutlined(barrel, Gradient({0, 28}, Shade(kMetalDark, 1.3f), {0, 78}, kMetalDark), kOutline,
                 kLine);
  // The muzzle ring goes over the barrel's end, while the base below is painted later so that it
  // covers the barrel's lower side.
  c.FillOutlined(RoundedRect({160, 20}, {184, 86}, 8), kMetalDark, kOutline, kLine);
  c.Fill(Capsule({56, 40}, {150, 40}, 6), WithAlpha(kWhite, 0.35f));
  const auto base = Pts({{30, h - 10}, {60, 64}, {120, 64}, {150, h - 10}});
  c.FillOutlined(Polygon(base), kWood, kOutline, kLine);
  c.FillOutlined(Circle({90, 82}, 18), Shade(kWood, 0.75f), kOutline, kLine);
  c.Fill(Circle({90, 82}, 6), kMetalDark);
}

void PaintBall(RasterCanvas& c) {
  const float s = static_cast<float>(c.width());
  const Vec2 m{s * 0.5f, s * 0.5f};
  c.FillOutlined(Circle(m, s * 0.5f - kLine), kTyre, kOutline, kLine);
  c.Fill(Circle(m - Vec2{s * 0.13f, s * 0.13f}, s * 0.12f), WithAlpha(kWhite, 0.45f));
}

void PaintLaserEmitter(RasterCanvas& c) {
  const float s = static_cast<float>(c.width());
  c.FillOutlined(RoundedRect({kLine, kLine + 10}, {s - kLine - 22, s - kLine - 10}, 14),
                 Gradient({0, 0}, kMetal, {0, s}, kMetalDark), kOutline, kLine);
  // The nozzle begins at s - 34, inside the housing that ends at s - 26, so the two overlap by 8
  // px and read as one piece.
  c.FillOutlined(RoundedRect({s - 34, s * 0.5f - 16}, {s - kLine, s * 0.5f + 16}, 6), kMetalDark,
                 kOutline, kLine);
  c.Fill(Circle({s - 14, s * 0.5f}, 8), kRed);
  c.Fill(Circle({s - 16, s * 0.5f - 3}, 3), WithAlpha(kWhite, 0.8f));
  c.Fill(Circle({30, s * 0.5f}, 10), kRed);
  c.Fill(Circle({30, s * 0.5f}, 4), Shade(kRed, 1.5f));
}

void PaintLaserBeam(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const Color glow = WithAlpha(kRed, 0.35f);
  c.Fill(RoundedRect({-4, 0}, {w + 4, h}, 0), [=](Vec2 p) {
    // `t` is 0 on the centre line and 1 at the top and bottom edges. With a height of 24, white
    // turns to red over the first 3 px, then red fades to clear over the other 9. Both branches
    // give plain red at 0.25, so no step shows.
    const float t = std::fabs(p.y - h * 0.5f) / (h * 0.5f);
    return t < 0.25f ? Mix(kWhite, kRed, t * 4.f)
                     : Mix(kRed, WithAlpha(glow, 0.f), (t - 0.25f) / 0.75f);
  });
}

void PaintSaw(RasterCanvas& c) {
  const float s = static_cast<float>(c.width());
  const Vec2 m{s * 0.5f, s * 0.5f};
  const float r_out = s * 0.5f - kLine - 1;
  const float r_in = r_out * 0.8f;
  std::vector<Vec2> teeth;
  const int n = 16;
  for (int i = 0; i < n; ++i) {
    const float a0 = static_cast<float>(i) / n * 6.2832f;
    // Each tooth takes 22.5 degrees, and its tip comes 0.7 of the way through. The edge climbs for
    // 15.75 degrees and drops back in 6.75, which makes the teeth lean.
    const float a1 = (static_cast<float>(i) + 0.7f) / n * 6.2832f;
    teeth.push_back(m + Vec2{std::cos(a0), std::sin(a0)} * r_in);
    teeth.push_back(m + Vec2{std::cos(a1), std::sin(a1)} * r_out);
  }
  c.FillOutlined(Polygon(teeth), kMetal, kOutline, kLine);
  c.Fill(Circle(m, r_in * 0.82f), Shade(kMetal, 1.2f));
  c.Fill(Arc(m, r_in * 0.6f, 200, 300, 8), WithAlpha(kWhite, 0.6f));
  c.FillOutlined(Circle(m, r_in * 0.3f), kMetalDark, kOutline, 3);
  c.Fill(Circle(m, r_in * 0.1f), kMetal);
}

void PaintPushBar(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const Shape bar = RoundedRect({kLine, kLine}, {w - kLine, h - kLine}, 12);
  c.FillOutlined(
      bar,
      [](Vec2 p) {
        // Points with the same x + y lie on one diagonal, so whole steps of 26 become slanted
        // stripes. The point (30, 10) gives 40 / 26, band 1, which is dark.
        const int band = static_cast<int>(std::floor((p.x + p.y) / 26.f));
        return band % 2 == 0 ? kYellow : kInk;
      },
      kOutline, kLine);
  c.Fill(Intersect(bar, RoundedRect({0, 0}, {w, h * 0.3f}, 0)), WithAlpha(kWhite, 0.25f));
}

void PaintPressureButton(RasterCanvas& c, bool pressed) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  // Only the cap's top moves: in a 70 px picture it drops from 12.6 to 35 while its bottom stays
  // at 52. The base is painted afterwards over the cap's lowest part, so the cap seems to sink
  // into it.
  const float cap_top = pressed ? h * 0.5f : h * 0.18f;
  c.FillOutlined(RoundedRect({30, cap_top}, {w - 30, h - 18}, 14),
                 Gradient({0, cap_top}, Shade(kRed, 1.2f), {0, h - 18}, Shade(kRed, 0.8f)),
                 kOutline, kLine);
  const auto base = Pts({{8, h - kLine}, {20, h - 26}, {w - 20, h - 26}, {w - 8, h - kLine}});
  c.FillOutlined(Polygon(base), kMetalDark, kOutline, kLine);
}

void PaintCoin(RasterCanvas& c) {
  const float s = static_cast<float>(c.width());
  const Vec2 m{s * 0.5f, s * 0.5f};
  const float r = s * 0.5f - kLine;
  c.FillOutlined(Circle(m, r), kGoldDark, kOutline, kLine);
  // Raising the face 3 px makes the dark rim uneven, 3 px at the top and 9 px at the bottom on a
  // 96 px coin, which gives it thickness. The star uses the same shift to stay centred on the
  // face.
  c.Fill(Circle(m - Vec2{0, 3}, r - 6), kGold);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up as y grows downwards. Even points are the tips
    // and odd ones the notches, 36 degrees apart, giving five tips.
    const float a = (-90.f + 36.f * static_cast<float>(i)) * kDegToRad;
    const float rr = (i % 2 == 0 ? 0.52f : 0.24f) * r;
    star.push_back(m - Vec2{0, 3} + Vec2{std::cos(a), std::sin(a)} * rr);
  }
  c.Fill(Polygon(star), Shade(kGold, 1.35f));
  c.Fill(Arc(m, r - 12, 200, 250, 5), WithAlpha(kWhite, 0.6f));
}

// Pixels per world unit of world art.
constexpr float kDensity = 200.f;

// Fills in an entry without painting anything; `paint` is kept for later. World size comes from
// the pixels, so 200 by 200 becomes 1 by 1 unit. The pivot is a fraction of the picture, with y
// counted up from the bottom, unlike the painters' coordinates.
ArtEntry World(std::string name, int w, int h, Vec2 pivot,
               std::function<void(RasterCanvas&)> paint) {
  ArtEntry e;
  e.name = std::move(name);
  e.width = w;
  e.height = h;
  e.world_size = {static_cast<float>(w) / kDensity, static_cast<float>(h) / kDensity};
  e.pivot = pivot;
  e.paint = std::move(paint);
  return e;
}

}  // namespace

// Appends to `out` and leaves earlier entries alone. The sizes here and the fixed pixel positions
// in the painters belong together, so changing one calls for checking the other.
void AddWorldArt(std::vector<ArtEntry>& out) {
  const Vec2 centre{0.5f, 0.5f};
  out.push_back(World("ground", 200, 200, centre, PaintGround));
  out.push_back(World("platform", 400, 80, centre, PaintPlatform));
  const std::pair<const char*, Color> cars[] = {{"car_red", kRed},
                                                {"car_blue", kBlue},
                                                {"car_yellow", kYellow},
                                                {"car_orange", kOrange},
                                                {"car_purple", kPurple}};
  for (const auto& [name, color] : cars) {
    // The painter is stored and outlives this loop, so it must hold its own copy of the colour.
    const Color col = color;
    out.push_back(
        World(name, 280, 140, centre, [col](RasterCanvas& c) { PaintCar(c, col, false); }));
    // Taller than the plain car's 140 because the wheels reach y = 147 before their outline.
    out.push_back(World(std::string(name) + "_wheeled", 280, 152, centre,
                        [col](RasterCanvas& c) { PaintCarWithWheels(c, col); }));
  }
  out.push_back(
      World("car_green", 280, 140, centre, [](RasterCanvas& c) { PaintCar(c, kGreen, true); }));
  // Destroyer cars: the same ram, in the grey the level hints name.
  out.push_back(World("car_grey", 280, 140, centre, [](RasterCanvas& c) {
    PaintCar(c, {0.56f, 0.58f, 0.62f, 1.f}, true);
  }));
  out.push_back(World("wheel", 88, 88, centre, PaintWheel));
  // The pivot is the foot of the pole, which stands at x = 30, so the flag is placed by its pole
  // and not by its middle.
  out.push_back(World("flag", 160, 260, {30.f / 160.f, 0.f}, PaintFlag));
  out.push_back(World("stick_figure", 96, 192, {0.5f, 0.f}, PaintStickFigure));
  out.push_back(World("spikes", 200, 70, {0.5f, 0.f}, PaintSpikes));
  out.push_back(World("barrel", 120, 150, centre, PaintBarrel));
  // The barrel spans y = 28 to 78, so its axis is at 53. Subtracting from 1 turns that into a
  // height from the bottom, about 0.59.
  out.push_back(World("cannon", 200, 130, {90.f / 200.f, 1.f - 53.f / 130.f}, PaintCannon));
  out.push_back(World("cannon_ball", 64, 64, centre, PaintBall));
  out.push_back(World("laser_emitter", 100, 100, centre, PaintLaserEmitter));
  // The pivot is the middle of the left end, so the beam extends from its origin to the right.
  out.push_back(World("laser_beam", 32, 24, {0.f, 0.5f}, PaintLaserBeam));
  out.push_back(World("saw", 200, 200, centre, PaintSaw));
  out.push_back(World("push_bar", 400, 56, centre, PaintPushBar));
  out.push_back(World("pressure_button", 160, 70, {0.5f, 0.f},
                      [](RasterCanvas& c) { PaintPressureButton(c, false); }));
  out.push_back(World("pressure_button_pressed", 160, 70, {0.5f, 0.f},
                      [](RasterCanvas& c) { PaintPressureButton(c, true); }));
  out.push_back(World("coin", 96, 96, centre, PaintCoin));
}

}  // namespace inkway::art
