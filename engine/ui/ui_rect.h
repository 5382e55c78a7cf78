#pragma once

#include "engine/core/math.h"

namespace engine {

// An axis-aligned rectangle (min is the top-left corner in the y-down UI spaces).
struct UiRect {
  Vec2 min;
  Vec2 max;

  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend constexpr bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine
