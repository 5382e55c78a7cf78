#pragma once

#include <functional>
#include <string>

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// The game's ad rules: every game-side ad request goes through here. Until the ads layer is
// built no ad is ever available, so each request clears the ad cover and reports "not shown"
// at once; the game flow then carries on as it does after a failed ad.
class AdsController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // Exactly one of the two actions runs.
  void ShowInterAds(const std::string& placement, Action successAction, Action failAction);
  // Exactly one of the three actions runs.
  void ShowRewardedAds(const std::string& placement, Action successAction, Action failAction,
                       Action failWatchAction);

  static void Reflect(engine::TypeBuilder<AdsController>&) {}
};

}  // namespace inkway
