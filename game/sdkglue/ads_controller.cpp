#include "game/sdkglue/ads_controller.h"

#include "engine/core/log.h"
#include "game/flow/game_controller.h"

namespace inkway {
namespace {

void EndAdRequest() {
  if (GameController::instance != nullptr) GameController::instance->set_isPlayAds(false);
}

}  // namespace

void AdsController::ShowInterAds(const std::string& placement, Action, Action failAction) {
  engine::Log::Info("AdsController ShowInterAds " + placement + ": no ad");
  EndAdRequest();
  if (failAction) failAction();
}

void AdsController::ShowRewardedAds(const std::string& placement, Action, Action failAction,
                                    Action) {
  engine::Log::Info("AdsController ShowRewardedAds " + placement + ": no ad");
  EndAdRequest();
  if (failAction) failAction();
}

}  // namespace inkway
