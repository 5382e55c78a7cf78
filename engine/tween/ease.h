#pragma once

namespace engine {

// Shapes of a tween's progress. Every ease maps 0 to 0 and 1 to 1; OutBack and InOutBack
// overshoot in between, Flash blinks.
enum class Ease {
  Linear,
  OutQuad,  // the default: quick start, gentle arrival
  InCubic,
  OutBack,
  InOutBack,
  // Blinks between the start and the end value along a triangle wave, finishing on the end
  // value: with n flashes the value rises, falls back to the start n times, then rises again
  // (2n + 1 linear ramps of equal length). The parameter is n (default 1, rounded, at least 1).
  Flash,
};

inline constexpr float kDefaultBackOvershoot = 1.70158f;
inline constexpr int kDefaultFlashCount = 1;

// The ease's parameter when none is given: the overshoot for the Back eases, the number of
// flashes for Flash; unused by the others.
float DefaultEaseParameter(Ease ease);

// Progress at normalized time t (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t, float parameter);
inline float EvaluateEase(Ease ease, float t) {
  return EvaluateEase(ease, t, DefaultEaseParameter(ease));
}

const char* EaseName(Ease ease);

}  // namespace engine
