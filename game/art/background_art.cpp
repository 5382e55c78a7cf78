// Sky backdrops (day, sunset, dusk, autumn, mint morning, night) with clouds and rolling hills.
#include <cmath>
#include <string>
#include <vector>

#include "engine/art/art_kit.h"
#include "engine/art/palette.h"
#include "game/art/game_art.h"

namespace inkway::art {

// The canvas, shapes and palette every painter draws with.
using namespace engine::art;
using engine::Color;
using engine::Vec2;

namespace {

using namespace palette;

struct Theme {
  Color sky_top;
  Color sky_bottom;
  Color sun;
  Color far_hills;
  Color near_hills;
  float cloud_alpha;
  bool stars;
};

Shape Cloud(Vec2 at, float s) {
  Shape cloud = RoundedRect(at + Vec2{-60, -10} * s, at + Vec2{60, 22} * s, 16 * s);
  cloud = Union(cloud, Circle(at + Vec2{-24, -10} * s, 28 * s));
  cloud = Union(cloud, Circle(at + Vec2{18, -18} * s, 36 * s));
  return cloud;
}

void PaintBackground(RasterCanvas& c, const Theme& t) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  c.FillAll(Gradient({0, 0}, t.sky_top, {0, h * 0.75f}, t.sky_bottom));
  if (t.stars) {
    const Vec2 stars[] = {{60, 80},   {140, 190}, {250, 60},  {330, 150}, {420, 90},
                          {480, 230}, {90, 300},  {200, 260}, {380, 320}, {30, 200}};
    for (Vec2 s : stars) c.Fill(Circle(s, 3.f), WithAlpha(kWhite, 0.85f));
  }
  // Sun with a soft halo.
  const Vec2 sun{w * 0.76f, h * 0.16f};
  c.Fill(Circle(sun, 90), WithAlpha(t.sun, 0.18f));
  c.Fill(Circle(sun, 66), WithAlpha(t.sun, 0.3f));
  c.Fill(Circle(sun, 48), t.sun);
  const Color cloud = WithAlpha(kWhite, t.cloud_alpha);
  c.Fill(Cloud({w * 0.25f, h * 0.14f}, 1.1f), cloud);
  c.Fill(Cloud({w * 0.7f, h * 0.3f}, 0.8f), cloud);
  c.Fill(Cloud({w * 0.18f, h * 0.42f}, 0.7f), cloud);
  // Two bands of hills; the canvas bottom is where the level's ground usually sits.
  auto far = [h, w](float x) {
    return h * 0.66f - 40.f * std::sin(x / w * 6.2832f * 1.3f + 0.8f) -
           22.f * std::sin(x / w * 6.2832f * 3.1f);
  };
  auto near = [h, w](float x) {
    return h * 0.76f - 34.f * std::sin(x / w * 6.2832f * 0.9f + 2.2f) -
           14.f * std::sin(x / w * 6.2832f * 2.7f + 1.f);
  };
  c.Fill(BelowCurve(far, -2, w + 2, h + 2), t.far_hills);
  c.Fill(BelowCurve(near, -2, w + 2, h + 2),
         Gradient({0, h * 0.72f}, t.near_hills, {0, h}, Shade(t.near_hills, 0.8f)));
}

constexpr int kBackdropWidth = 540;
constexpr int kBackdropHeight = 960;
// The shop's buttons and the reward panels show a backdrop about 145 pixels wide: a third of it
// keeps every detail for a ninth of the memory (230 KB, not 2 MB).
constexpr int kPreviewDivisor = 3;

ArtEntry Backdrop(std::string name, Theme theme, int divisor = 1) {
  ArtEntry e;
  e.name = std::move(name);
  e.width = kBackdropWidth / divisor;
  e.height = kBackdropHeight / divisor;
  e.scale = 1.f / static_cast<float>(divisor);
  e.world_size = {5.625f, 10.f};  // exactly the camera's default view
  e.paint = [theme](RasterCanvas& c) {
    PaintBackground(c, theme);
  };
  return e;
}

// Each backdrop, and beside it "<name>_preview": the same picture a third of its size.
void AddBackdrop(std::vector<ArtEntry>& out, const std::string& name, const Theme& theme) {
  out.push_back(Backdrop(name, theme));
  out.push_back(Backdrop(name + "_preview", theme, kPreviewDivisor));
}

}  // namespace

void AddBackgroundArt(std::vector<ArtEntry>& out) {
  AddBackdrop(out, "background_1",
              {{0.36f, 0.7f, 0.98f, 1.f},
               {0.8f, 0.93f, 1.f, 1.f},
               {1.f, 0.92f, 0.45f, 1.f},
               {0.55f, 0.82f, 0.62f, 1.f},
               {0.42f, 0.74f, 0.4f, 1.f},
               0.92f,
               false});
  AddBackdrop(out, "background_2",
              {{0.98f, 0.55f, 0.45f, 1.f},
               {1.f, 0.86f, 0.6f, 1.f},
               {1.f, 0.97f, 0.75f, 1.f},
               {0.85f, 0.55f, 0.62f, 1.f},
               {0.62f, 0.4f, 0.6f, 1.f},
               0.75f,
               false});
  AddBackdrop(out, "background_3",
              {{0.2f, 0.24f, 0.5f, 1.f},
               {0.45f, 0.55f, 0.8f, 1.f},
               {0.95f, 0.95f, 0.85f, 1.f},
               {0.3f, 0.42f, 0.62f, 1.f},
               {0.2f, 0.34f, 0.48f, 1.f},
               0.35f,
               true});
  AddBackdrop(out, "background_4",
              {{0.95f, 0.66f, 0.36f, 1.f},
               {1.f, 0.9f, 0.7f, 1.f},
               {1.f, 0.95f, 0.7f, 1.f},
               {0.82f, 0.52f, 0.3f, 1.f},
               {0.66f, 0.42f, 0.24f, 1.f},
               0.7f,
               false});
  AddBackdrop(out, "background_5",
              {{0.42f, 0.82f, 0.84f, 1.f},
               {0.86f, 1.f, 0.95f, 1.f},
               {1.f, 1.f, 0.82f, 1.f},
               {0.46f, 0.72f, 0.62f, 1.f},
               {0.3f, 0.6f, 0.5f, 1.f},
               0.85f,
               false});
  AddBackdrop(out, "background_6",
              {{0.07f, 0.07f, 0.2f, 1.f},
               {0.3f, 0.25f, 0.5f, 1.f},
               {0.9f, 0.9f, 1.f, 1.f},
               {0.22f, 0.2f, 0.4f, 1.f},
               {0.15f, 0.14f, 0.3f, 1.f},
               0.2f,
               true});
}

}  // namespace inkway::art
