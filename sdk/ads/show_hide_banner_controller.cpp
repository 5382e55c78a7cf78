/*
 * Ties banner and MREC entries to the life of a screen object. Enabling a component pushes an
 * entry keyed by its game object onto the mediation controller's stack, and disabling it pops the
 * entry with the same key.
 */
#include "sdk/ads/show_hide_banner_controller.h"

#include "engine/core/game_object.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/data/vlm_data.h"

namespace VelmorFoundation::Ads {

void BaseShowHideBannerController::Awake() {
  // Must run before OnEnable, which uses this pointer to decide visibility; it stays null when the
  // object has no MREC component.
  _showHideMrecController = gameObject().GetComponent<BaseShowHideMrecController>();
}

// For example, a banner with _showOnEnabled false still shows if its MREC neighbour has it true
// and MrecEnabled is false.
bool BaseShowHideBannerController::ActualShowOnEnabled() const {
  const bool mrecWanted = _showHideMrecController != nullptr &&
                          _showHideMrecController->ShowOnEnabled() && !Data::VLMData::MrecEnabled();
  return mrecWanted || _showOnEnabled;
}

void BaseShowHideBannerController::OnEnable() {
  AdsMediationController::Instance()->PushBannerAppearance(
      &gameObject(), _position, ActualShowOnEnabled(), ShouldShowBanner(), _showCollapsible);
}

void BaseShowHideBannerController::OnDisable() {
  // With no mediation controller left, as can happen during teardown, there is no stack to pop
  // from.
  if (!AdsMediationController::HasInstance()) return;
  AdsMediationController::Instance()->PopBannerAppearance(&gameObject(), ShouldShowBanner());
}

void BaseShowHideBannerController::ForceHideBanner() {
  AdsMediationController::Instance()->ClearBannerAppearance();
}

bool BaseShowHideMrecController::ActualShowOnEnabled() const {
  return Data::VLMData::MrecEnabled() && _showOnEnabled;
}

void BaseShowHideMrecController::OnEnable() {
  AdsMediationController::Instance()->PushMrecAppearance(&gameObject(), _position,
                                                         ActualShowOnEnabled(), ShouldShowMrec());
}

void BaseShowHideMrecController::OnDisable() {
  if (!AdsMediationController::HasInstance()) return;
  AdsMediationController::Instance()->PopMrecAppearance(&gameObject(), ShouldShowMrec());
}

void BaseShowHideMrecController::ForceHideMrec() {
  AdsMediationController::Instance()->ClearMrecAppearance();
}

}  // namespace VelmorFoundation::Ads
