// Pictures of the interface: panels, buttons and white icons (tinted by the UI).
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

// Layers go from back to front: the shadow reaches 8 pixels below the panel, so a strip of it
// stays visible under the bottom edge.
void PaintPanel(RasterCanvas& c) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  c.Fill(RoundedRect({6, 14}, {w - 6, h - 2}, 44), WithAlpha(kOutline, 0.25f));  // shadow
  c.Fill(RoundedRect({6, 4}, {w - 6, h - 10}, 44), kPanel);
  // The rim is the panel's shape less the same shape inset by 6. The inner radius is 6 smaller too
  // (44 and 38), which keeps the rim equally wide around the corners.
  c.Fill(Subtract(RoundedRect({6, 4}, {w - 6, h - 10}, 44),
                  RoundedRect({12, 10}, {w - 12, h - 16}, 38)),
         Shade(kPanel, 0.88f));
}

// The darker lip ends 12 pixels below the face, which gives the button its thickness. On a 128
// pixel high picture the face runs from 4 to 114 and the lip shows down to 126.
void PaintButton(RasterCanvas& c, Color color) {
  const float w = static_cast<float>(c.width());
  const float h = static_cast<float>(c.height());
  const float r = 40.f;
  c.Fill(RoundedRect({4, 14}, {w - 4, h - 2}, r), Shade(color, 0.65f));  // lip
  const Shape face = RoundedRect({4, 4}, {w - 4, h - 14}, r);
  c.Fill(face, Gradient({0, 4}, Shade(color, 1.18f), {0, h - 14}, color));
  // The gloss covers the upper part of the face: at height 128 it runs from 12 to about 49.
  // Intersecting with the face keeps it from spilling over the rounded edge.
  c.Fill(Intersect(face, RoundedRect({18, 12}, {w - 18, 12 + (h - 30) * 0.38f}, 18)),
         WithAlpha(kWhite, 0.28f));
}

// Icons are white on transparent, drawn on a 128 pixel grid.
constexpr Color kIcon = kWhite;

void IconRestart(RasterCanvas& c) {
  const Vec2 m{64, 66};
  const float r = 38.f;
  // Runs from -20 to 260 degrees, which leaves a gap of 80 degrees at the top right for the
  // arrowhead.
  c.Fill(Arc(m, r, -20, 260, 16), kIcon);
  // Arrowhead at the open end, pointing along the turn.
  const float a = -20.f * kDegToRad;
  const Vec2 radial{std::cos(a), std::sin(a)};
  // The direction of falling angle. With y pointing down it is about (-0.34, -0.94) at -20
  // degrees, so the head points up and slightly left, into the gap.
  const Vec2 tangent{radial.y, -radial.x};
  const Vec2 p = m + radial * r;
  std::vector<Vec2> head = {p + radial * 22.f, p + tangent * 26.f, p - radial * 22.f};
  c.Fill(Polygon(head).Grow(2), kIcon);
}

void IconShop(RasterCanvas& c) {
  std::vector<Vec2> basket = {{34, 40}, {110, 40}, {98, 82}, {44, 82}};
  c.Fill(Polygon(basket).Grow(3), kIcon);
  std::vector<Vec2> handle = {{12, 26}, {28, 26}, {44, 82}, {104, 94}};
  c.Fill(Polyline(handle, 10), kIcon);
  c.Fill(Circle({50, 108}, 9), kIcon);
  c.Fill(Circle({94, 108}, 9), kIcon);
}

void IconSettings(RasterCanvas& c) {
  const Vec2 m{64, 64};
  std::vector<Vec2> gear;
  const int teeth = 8;
  // Four points make one tooth: two on the outer radius, then two on the inner. With 8 teeth that
  // is 32 points, 11.25 degrees apart, so the first tooth's top spans 5 to 16.25 degrees.
  for (int i = 0; i < teeth * 4; ++i) {
    const float a = (static_cast<float>(i) / (teeth * 4) * 360.f + 5.f) * kDegToRad;
    const float r = (i % 4 == 0 || i % 4 == 1) ? 54.f : 40.f;
    gear.push_back(m + Vec2{std::cos(a), std::sin(a)} * r);
  }
  c.Fill(Subtract(Polygon(gear).Grow(1), Circle(m, 17)), kIcon);
}

// Shared by the sound-on and sound-off icons, so the speaker stays in place when one is swapped
// for the other.
void Speaker(RasterCanvas& c) {
  std::vector<Vec2> body = {{16, 48}, {38, 48}, {66, 22}, {66, 106}, {38, 80}, {16, 80}};
  c.Fill(Polygon(body).Grow(3), kIcon);
}

void IconSound(RasterCanvas& c) {
  Speaker(c);
  c.Fill(Arc({66, 64}, 22, -45, 45, 10), kIcon);
  c.Fill(Arc({66, 64}, 42, -48, 48, 10), kIcon);
}

void IconSoundOff(RasterCanvas& c) {
  Speaker(c);
  c.Fill(Capsule({82, 46}, {114, 82}, 11), kIcon);
  c.Fill(Capsule({114, 46}, {82, 82}, 11), kIcon);
}

void IconVibration(RasterCanvas& c) {
  // Cutting out the screen leaves a frame 9 pixels wide at the sides, 12 at the top and 18 at the
  // bottom.
  c.Fill(Subtract(RoundedRect({42, 14}, {86, 114}, 10), RoundedRect({51, 26}, {77, 96}, 3)), kIcon);
  c.Fill(Circle({64, 105}, 4), kIcon);
  for (float side : {-1.f, 1.f}) {
    // `side` mirrors the zigzag about the middle: the right one starts at x 102 and swings out to
    // 112, the left at 26 and out to 16.
    const float x = 64 + side * 38;
    std::vector<Vec2> zig = {{x, 34}, {x + side * 10, 48}, {x, 62}, {x + side * 10, 76}, {x, 90}};
    c.Fill(Polyline(zig, 7), kIcon);
  }
}

void IconClose(RasterCanvas& c) {
  c.Fill(Capsule({30, 30}, {98, 98}, 20), kIcon);
  c.Fill(Capsule({98, 30}, {30, 98}, 20), kIcon);
}

void IconPlay(RasterCanvas& c) {
  std::vector<Vec2> tri = {{40, 22}, {106, 64}, {40, 106}};
  c.Fill(Polygon(tri).Grow(6), kIcon);
}

void IconAds(RasterCanvas& c) {
  // A video frame with a play mark: "watch an ad".
  const Shape screen = RoundedRect({10, 26}, {118, 102}, 16);
  std::vector<Vec2> tri = {{52, 44}, {84, 64}, {52, 84}};
  // The play mark is a hole, not a second colour, so it shows whatever lies behind the tinted
  // icon.
  c.Fill(Subtract(screen, Polygon(tri).Grow(3)), kIcon);
}

// Ten points, 36 degrees apart, alternate between the tips and the notches, starting straight up
// at -90 degrees. The centre is at y 68 because a five-pointed star reaches 58 up but about 47
// down: its tips lie at y 10 and about 115, which leaves room for RatingStar's outline.
Shape StarShape() {
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = (-90.f + 36.f * static_cast<float>(i)) * kDegToRad;
    const float r = i % 2 == 0 ? 58.f : 25.f;
    star.push_back(Vec2{64, 68} + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return Polygon(star).Grow(2);
}

void IconStar(RasterCanvas& c) {
  c.Fill(StarShape(), kIcon);
}

// A rating star with an outline: gold when lit, pale when not.
void RatingStar(RasterCanvas& c, Color fill) {
  // The larger star goes first, so the fill covers all but a 5 pixel rim of it.
  c.Fill(StarShape().Grow(5), kOutline);
  c.Fill(StarShape(), fill);
}

// A yellow pencil lying left to right, its point on the right.
void Pencil(RasterCanvas& c) {
  // This outline is 4 pixels larger than the body on each side; the tip, drawn last, covers its
  // right end.
  c.Fill(RoundedRect({8, 14}, {196, 50}, 8), kOutline);
  c.Fill(RoundedRect({12, 18}, {192, 46}, 6), kYellow);
  c.Fill(RoundedRect({12, 18}, {40, 46}, 6), kRed);
  std::vector<Vec2> wood = {{190, 14}, {244, 32}, {190, 50}};
  c.Fill(Polygon(wood), kWood);
  std::vector<Vec2> lead = {{228, 26}, {248, 32}, {228, 38}};
  c.Fill(Polygon(lead), kInk);
}

void IconLock(RasterCanvas& c) {
  c.Fill(Arc({64, 52}, 24, 180, 360, 12), kIcon);
  // The arc is the upper half of the shackle and ends at y 52. These legs carry it down to 62,
  // past the body's top at 60, so no gap shows.
  c.Fill(Capsule({40, 52}, {40, 62}, 12), kIcon);
  c.Fill(Capsule({88, 52}, {88, 62}, 12), kIcon);
  c.Fill(Subtract(RoundedRect({26, 60}, {102, 114}, 12), Capsule({64, 80}, {64, 94}, 10)), kIcon);
}

void IconHome(RasterCanvas& c) {
  std::vector<Vec2> roof = {{64, 14}, {118, 62}, {10, 62}};
  c.Fill(Polygon(roof).Grow(2), kIcon);
  // The door is cut down to y 120, below the wall's end at 114, so its rounded lower corners fall
  // outside and it stays open at the ground.
  c.Fill(Subtract(RoundedRect({26, 56}, {102, 114}, 6), RoundedRect({52, 78}, {76, 120}, 4)),
         kIcon);
}

void IconCheck(RasterCanvas& c) {
  std::vector<Vec2> tick = {{22, 66}, {52, 96}, {108, 34}};
  c.Fill(Polyline(tick, 20), kIcon);
}

ArtEntry Ui(std::string name, int w, int h, float border,
            std::function<void(RasterCanvas&)> paint) {
  ArtEntry e;
  e.name = std::move(name);
  e.width = w;
  e.height = h;
  // 192 pixels make one world unit, so a 128 pixel icon is about 0.67 units wide.
  e.world_size = {static_cast<float>(w) / 192.f, static_cast<float>(h) / 192.f};
  e.slice_border = border;
  e.paint = std::move(paint);
  return e;
}

}  // namespace

void AddUiArt(std::vector<ArtEntry>& out) {
  // The corners end 50 pixels in from the sides (inset 6 plus radius 44), within the 64 pixel
  // border.
  out.push_back(Ui("panel", 256, 256, 64, PaintPanel));
  const std::pair<const char*, Color> buttons[] = {
      {"button_green", kGreen}, {"button_blue", kBlue},     {"button_orange", kOrange},
      {"button_red", kRed},     {"button_yellow", kYellow}, {"button_grey", kStone}};
  for (const auto& [name, color] : buttons) {
    // The painter is stored in the entry and can run after `buttons` is gone, so it must hold its
    // colour by value.
    const Color col = color;
    out.push_back(Ui(name, 320, 128, 52, [col](RasterCanvas& c) { PaintButton(c, col); }));
  }
  out.push_back(Ui("icon_restart", 128, 128, 0, IconRestart));
  out.push_back(Ui("icon_shop", 128, 128, 0, IconShop));
  out.push_back(Ui("icon_settings", 128, 128, 0, IconSettings));
  out.push_back(Ui("icon_sound", 128, 128, 0, IconSound));
  out.push_back(Ui("icon_sound_off", 128, 128, 0, IconSoundOff));
  out.push_back(Ui("icon_vibration", 128, 128, 0, IconVibration));
  out.push_back(Ui("icon_close", 128, 128, 0, IconClose));
  out.push_back(Ui("icon_play", 128, 128, 0, IconPlay));
  out.push_back(Ui("icon_ads", 128, 128, 0, IconAds));
  out.push_back(Ui("icon_star", 128, 128, 0, IconStar));
  out.push_back(Ui("icon_lock", 128, 128, 0, IconLock));
  out.push_back(Ui("icon_home", 128, 128, 0, IconHome));
  out.push_back(Ui("icon_check", 128, 128, 0, IconCheck));
  // The two rating stars differ in fill alone, so swapping them moves nothing.
  out.push_back(Ui("star_lit", 128, 128, 0, [](RasterCanvas& c) { RatingStar(c, kGold); }));
  out.push_back(Ui("star_unlit", 128, 128, 0, [](RasterCanvas& c) { RatingStar(c, kPanel); }));
  out.push_back(Ui("pencil", 256, 64, 0, Pencil));
}

}  // namespace inkway::art
