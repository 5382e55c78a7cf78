/*
 * Small value types for 2D and 3D vectors, colours and turns, with the arithmetic that positions
 * and poses are built from. The compound operators reuse the plain ones and assign the result back
 * to the left side. Angles come in as degrees and become radians inside Rotation, which Rotate
 * builds afresh for a single point. Equality compares floats exactly, so two results that differ
 * by rounding are unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  friend constexpr bool operator==(Vec2, Vec2) = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  // A vector of length 1e-6 or less gives the zero vector instead of being divided by a length
  // near zero, so callers cannot count on unit length.
  Vec2 Normalized() const {
    const float len = Length();
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
};

inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}

struct Vec3 {
  float x = 0.f;
  float y = 0.f;
  float z = 0.f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like the engines we mirror

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  friend constexpr bool operator==(Vec3, Vec3) = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

struct Color {
  float r = 1.f;
  float g = 1.f;
  float b = 1.f;
  float a = 1.f;
  friend constexpr bool operator==(Color, Color) = default;
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;

inline float Clamp01(float v) {
  return std::clamp(v, 0.f, 1.f);
}
// t is not clamped, so values outside 0..1 carry on past the ends: Lerp(10, 20, 1.5) gives 25.
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// A turn by some degrees, its cosine and sine worked out once for many points.
struct Rotation {
  float c = 1.f;
  float s = 0.f;
  Rotation() = default;
  explicit Rotation(float degrees)
      : c(std::cos(degrees * kDegToRad)), s(std::sin(degrees * kDegToRad)) {}
  // Positive degrees turn the x axis towards the y axis: at 90 degrees c is about 0 and s is 1, so
  // (1, 0) becomes about (0, 1).
  Vec2 Apply(Vec2 v) const { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
};

inline Vec2 Rotate(Vec2 v, float degrees) {
  return Rotation(degrees).Apply(v);
}

}  // namespace engine
