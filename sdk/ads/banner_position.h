#pragma once

#include <cstdint>

namespace VelmorFoundation::Ads {

// Where a banner, an MREC or an appearance entry is wanted on screen.
enum class BannerPosition : std::int32_t {
  Top = 0,
  Bottom = 1,
  Center = 2,
  TopLeft = 3,
  TopRight = 4,
  BottomLeft = 5,
  BottomRight = 6,
  CenterLeft = 7,
  CenterRight = 8,
};

}  // namespace VelmorFoundation::Ads
