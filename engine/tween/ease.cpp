/*
 * Turns a tween's normalized time into progress with one formula per ease, shaped by a parameter
 * that only the Back eases and Flash read. It keeps no state, so the same input gives the same
 * progress.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {

float DefaultEaseParameter(Ease ease) {
  switch (ease) {
    case Ease::OutBack:
    case Ease::InOutBack:
      return kDefaultBackOvershoot;
    case Ease::Flash:
      return static_cast<float>(kDefaultFlashCount);
    default:
      return 0.f;
  }
}

namespace {

float Flash(float t, float flashes) {
  const float rounded = std::isfinite(flashes) ? std::round(flashes) : 1.f;
  // Clamped before the cast, since converting an out-of-range float to int is undefined.
  const int n = static_cast<int>(std::clamp(rounded, 1.f, 1000.f));
  const int ramps = 2 * n + 1;
  const float scaled = t * static_cast<float>(ramps);
  // At t = 1 scaled equals ramps, so the cap keeps the last ramp and within reaches 1. One flash
  // at t = 0.5 gives scaled 1.5: ramp 1, falling, result 0.5.
  const int ramp = std::min(static_cast<int>(scaled), ramps - 1);
  const float within = scaled - static_cast<float>(ramp);
  // Even ramps rise towards the end value, odd ones fall back to the start.
  return ramp % 2 == 0 ? within : 1.f - within;
}

}  // namespace

float EvaluateEase(Ease ease, float t, float parameter) {
  t = std::clamp(t, 0.f, 1.f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutBack: {
      const float s = parameter;
      const float u = t - 1.f;
      // With s = 1.70158 this peaks near 1.1 around t = 0.58, then settles at 1.
      return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
      const float s = parameter * 1.525f;
      float u = t * 2.f;
      // Both halves give 0.5 at t = 0.5, so changing formula there makes no jump.
      if (u < 1.f) return 0.5f * (u * u * ((s + 1.f) * u - s));
      u -= 2.f;
      return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
    }
    case Ease::Flash:
      return Flash(t, parameter);
  }
  return t;
}

const char* EaseName(Ease ease) {
  switch (ease) {
    case Ease::Linear:
      return "Linear";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::Flash:
      return "Flash";
  }
  return "Unknown";
}

}  // namespace engine
