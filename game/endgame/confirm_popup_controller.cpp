#include "game/endgame/confirm_popup_controller.h"

#include <utility>

namespace inkway {

void ConfirmPopupController::ShowPopup(ConfirmPopupType, Action onConfirmAction,
                                       Action onCancelAction, Action onFinishSetupCallback) {
  onCancel = std::move(onCancelAction);
  if (onFinishSetupCallback) onFinishSetupCallback();
  if (onConfirmAction) onConfirmAction();
  ClosePopup();
}

void ConfirmPopupController::ClosePopup() {
  if (onCancel) {
    Action cancel = std::move(onCancel);
    onCancel = nullptr;
    cancel();
  }
}

}  // namespace inkway
