#pragma once

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "sdk/ads/banner_position.h"

namespace VelmorFoundation::Ads {

// One entry of a banner or MREC appearance stack: who pushed it and what it wants on screen.
struct BannerAppearance {
  BannerAppearance(engine::GameObject* owner, BannerPosition pos, bool show, bool showCollapsible)
      : ownerObject(owner), position(pos), isShown(show), showCollapsibleBanner(showCollapsible) {}

  // Pops match by identity; a destroyed owner reads null and matches no live object.
  engine::Ref<engine::GameObject> ownerObject;
  BannerPosition position;
  bool isShown;
  bool showCollapsibleBanner;
};

}  // namespace VelmorFoundation::Ads
