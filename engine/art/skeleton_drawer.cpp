/*
 * Animated figures are computed from a pose's phase and collected as lines, discs and quads in
 * output pixels. Draw picks the routine by kind and animation name; the routines work in local
 * units, with ToOutput mapping points and Px mapping lengths. Everything gathers in batch_ until
 * Flush passes it to the backend. Layering follows call order, so backgrounds and outlines are
 * added before what lies on top. The camera is held by reference and must outlive the drawer.
 */
#include "engine/art/skeleton_drawer.h"

#include <cmath>

#include "engine/art/palette.h"
#include "engine/core/transform.h"

namespace engine::art {

namespace {

constexpr float kTau = 2.f * std::numbers::pi_v<float>;

float EaseOut(float t) {
  return 1.f - (1.f - t) * (1.f - t);
}

Color Alpha(Color c, float a) {
  c.a *= Clamp01(a);
  return c;
}

}  // namespace

SkeletonDrawer::SkeletonDrawer(const Camera& camera, const Transform& transform)
    : camera_(camera),
      origin_(transform.position().xy()),
      angle_(transform.eulerZ()),
      scale_(transform.lossyScale().xy()) {
  // Widths and radii need one factor, so uneven scales use their geometric mean: 4 by 1 counts as
  // 2. The absolute value keeps mirrored objects, with a negative scale, from breaking the root.
  px_per_unit_ = camera.PixelsPerUnit() * camera.CanvasToOutputScale() *
                 std::sqrt(std::fabs(scale_.x * scale_.y));
}

Vec2 SkeletonDrawer::ToOutput(Vec2 local) const {
  // Scaling comes before rotation so it acts along the object's own axes.
  const Vec2 scaled{local.x * scale_.x, local.y * scale_.y};
  return camera_.WorldToOutput(origin_ + Rotate(scaled, angle_));
}

void SkeletonDrawer::Line(Vec2 a, Vec2 b, float width, Color c) {
  batch_.AddLine(ToOutput(a), ToOutput(b), Px(width), c);
}

void SkeletonDrawer::Disc(Vec2 center, float radius, Color c) {
  batch_.AddCircle(ToOutput(center), Px(radius), c);
}

// Points are mapped one by one, so an uneven scale turns a ring into an ellipse, whereas Disc
// stays round.
void SkeletonDrawer::Ring(Vec2 center, float radius, float width, Color c) {
  std::vector<Vec2> pts;
  const int n = std::max(12, TriangleBatch::SegmentsFor(Px(radius)));
  for (int i = 0; i < n; ++i) {
    const float a = kTau * static_cast<float>(i) / static_cast<float>(n);
    pts.push_back(ToOutput(center + Vec2{std::cos(a), std::sin(a)} * radius));
  }
  batch_.AddPolyline(pts, Px(width), c, true);
}

void SkeletonDrawer::Draw(const SkeletonPose& pose, Color figure_color) {
  const float phase = pose.normalized;
  switch (pose.kind) {
    case SkeletonKind::Flag:
      // Any animation other than this one holds the cloth flat.
      DrawFlag(phase, pose.animation == "xoay" ? 1.f : 0.f);
      break;
    case SkeletonKind::Explosion:
      if (!pose.complete) DrawExplosion(phase);
      break;
    case SkeletonKind::StickFigure:
      if (pose.animation == "die") {
        DrawFigureDie(phase, figure_color);
      } else {
        DrawFigureIdle(phase, figure_color);
      }
      break;
  }
}

void SkeletonDrawer::DrawFlag(float wave_phase, float wave_amount) {
  const float h = SkeletonAnimation::kFlagHeight;
  // The wider dark line beneath leaves a rim of 0.015 on both sides of the pole.
  Line({0.f, 0.f}, {0.f, h}, 0.07f, palette::kOutline);
  Line({0.f, 0.f}, {0.f, h}, 0.04f, palette::kMetal);
  Disc({0.f, h + 0.02f}, 0.06f, palette::kOutline);
  Disc({0.f, h + 0.02f}, 0.045f, palette::kGold);
  // Chequered cloth as a grid whose columns ripple more the further they are from the pole.
  const int cols = 8;
  const int rows = 4;
  const float width = 0.62f;
  const float top = h - 0.05f;
  const float height = 0.42f;
  auto point = [&](int i, int j) {
    const float u = static_cast<float>(i) / cols;
    const float v = static_cast<float>(j) / rows;
    // u is 0 at the pole, so the cloth stays fixed there, and ripples reach 0.06 at the free edge.
    // The phase lag sends crests outwards, and a phase from 0 to 1 is one full cycle, so the loop
    // has no jump.
    const float wave = wave_amount * 0.06f * u * std::sin(kTau * (wave_phase - u * 0.8f));
    return Vec2{0.03f + u * width, top - v * height + wave};
  };
  for (int i = 0; i < cols; ++i) {
    for (int j = 0; j < rows; ++j) {
      const Color c = (i + j) % 2 == 0 ? palette::kWhite : palette::kInk;
      Vec2 q[4] = {ToOutput(point(i, j)), ToOutput(point(i + 1, j)), ToOutput(point(i + 1, j + 1)),
                   ToOutput(point(i, j + 1))};
      batch_.AddQuad(q, c);
    }
  }
  // The outline runs along the top, down the free edge and back along the bottom, left open at the
  // pole.
  std::vector<Vec2> edge;
  for (int i = 0; i <= cols; ++i) edge.push_back(ToOutput(point(i, 0)));
  for (int j = 1; j <= rows; ++j) edge.push_back(ToOutput(point(cols, j)));
  for (int i = cols - 1; i >= 0; --i) edge.push_back(ToOutput(point(i, rows)));
  batch_.AddPolyline(edge, Px(0.025f), palette::kOutline, false);
}

void SkeletonDrawer::DrawExplosion(float t) {
  const float r = SkeletonAnimation::kExplosionRadius;
  // Growth finishes at t = 0.625; fading starts at 0.45 and reaches zero at 1.
  const float grow = EaseOut(std::min(1.f, t * 1.6f));
  const float fade = 1.f - std::max(0.f, (t - 0.45f) / 0.55f);
  // Smoke puffs drifting up, then the fireball layers, then sparks.
  for (int i = 0; i < 6; ++i) {
    const float a = kTau * static_cast<float>(i) / 6.f + 0.4f;
    const Vec2 c = Vec2{std::cos(a), std::sin(a) * 0.6f + 0.3f * t} * (r * 0.55f * grow);
    Disc(c, r * 0.32f * grow, Alpha({0.45f, 0.45f, 0.5f, 1.f}, 0.7f * fade));
  }
  Disc({0.f, 0.f}, r * 0.8f * grow, Alpha(palette::kRed, fade));
  Disc({0.f, 0.f}, r * 0.62f * grow, Alpha(palette::kOrange, fade));
  Disc({0.f, 0.f}, r * 0.42f * grow, Alpha(palette::kYellow, fade));
  // The white core is gone by t = 0.5; past that the negative value is clamped to 0 by Alpha.
  Disc({0.f, 0.f}, r * 0.22f * grow, Alpha(palette::kWhite, 1.f - t * 2.f));
  Ring({0.f, 0.f}, r * (0.4f + 0.7f * EaseOut(t)), 0.06f * (1.f - t),
       Alpha(palette::kWhite, 0.8f * (1.f - t)));
  for (int i = 0; i < 10; ++i) {
    const float a = kTau * static_cast<float>(i) / 10.f + 0.15f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    // Sparks fly from 0.5 to 1.3 radii while their length shrinks from 0.25 to nothing.
    const float d0 = r * (0.5f + 0.8f * EaseOut(t));
    Line(dir * d0, dir * (d0 + 0.25f * (1.f - t)), 0.06f, Alpha(palette::kYellow, fade));
  }
}

void SkeletonDrawer::Figure(Vec2 hip, float lean_deg, float arm_l, float arm_r, float leg_l,
                            float leg_r, Color c) {
  // Angles are degrees from straight down (limbs) about the hip; lean tilts the torso.
  const float lw = 0.055f;
  auto limb = [](Vec2 from, float deg, float len) {
    return from + Rotate({0.f, -len}, deg);
  };
  const Vec2 neck = hip + Rotate({0.f, 0.36f}, lean_deg);
  const Vec2 head = hip + Rotate({0.f, 0.5f}, lean_deg);
  const Vec2 shoulder = hip + Rotate({0.f, 0.3f}, lean_deg);
  Line(hip, neck, lw, c);
  Ring(head, 0.1f, lw, c);
  for (float deg : {arm_l, arm_r}) {
    // Joint angles add to the lean, and the lower part bends by its own factor: an arm at 25
    // degrees has its forearm at 32.5, a leg at 14 its shin at 8.4.
    const Vec2 elbow = limb(shoulder, lean_deg + deg, 0.17f);
    const Vec2 hand = limb(elbow, lean_deg + deg * 1.3f, 0.16f);
    Line(shoulder, elbow, lw, c);
    Line(elbow, hand, lw, c);
  }
  for (float deg : {leg_l, leg_r}) {
    const Vec2 knee = limb(hip, lean_deg + deg, 0.23f);
    const Vec2 foot = limb(knee, lean_deg + deg * 0.6f, 0.23f);
    Line(hip, knee, lw, c);
    Line(knee, foot, lw, c);
  }
}

void SkeletonDrawer::DrawFigureIdle(float phase, Color c) {
  // One breath per cycle moves the hip by 0.01 up and down and swings the arms between 20 and 30
  // degrees.
  const float breathe = std::sin(kTau * phase);
  Figure({0.f, 0.45f + 0.01f * breathe}, 0.f, -25.f - 5.f * breathe, 25.f + 5.f * breathe, -14.f,
         14.f, c);
}

void SkeletonDrawer::DrawFigureDie(float t, Color c) {
  // Knocked backwards: pivots about the feet, arms thrown up, then lies still.
  const float fall = EaseOut(t);
  const float lean = 85.f * fall;
  // Rotating the hip about the origin, where the feet stand, tips the whole body; the small lift
  // grows with the fall.
  const Vec2 hip = Rotate({0.f, 0.45f}, lean) + Vec2{0.f, 0.06f * fall};
  // One and a half swings that die out as t reaches 1, leaving the arms at 150 degrees either
  // side. The opposite signs keep them mirrored.
  const float flail = std::sin(t * kTau * 1.5f) * 30.f * (1.f - t);
  Figure(hip, lean, -150.f + flail, 150.f - flail, -20.f - 20.f * fall, 20.f + 10.f * fall, c);
}

}  // namespace engine::art
