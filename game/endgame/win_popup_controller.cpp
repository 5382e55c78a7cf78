/*
 * Switches the banner on by explicit call and off in OnDisable, skipping both without a banner.
 */
#include "game/endgame/win_popup_controller.h"

namespace inkway {

void WinPopupController::EnableShowHideBannerController() {
  if (_objShowHideBanner) _objShowHideBanner->SetActive(true);
}

void WinPopupController::OnDisable() {
  if (_objShowHideBanner) _objShowHideBanner->SetActive(false);
}

}  // namespace inkway
