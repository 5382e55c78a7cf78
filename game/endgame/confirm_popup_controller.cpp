/*
 * Shows a confirm-or-cancel question and stops game time while it is open. ShowPopup saves the
 * time scale, sets it to zero and wires the buttons; ClosePopup restores the scale and runs the
 * stored cancel action, whichever button led there.
 */
#include "game/endgame/confirm_popup_controller.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace inkway {

void ConfirmPopupController::Awake() {
  if (confirmPanelGO) confirmPanelGO->SetActive(false);
}

void ConfirmPopupController::ShowPopup(ConfirmPopupType popupType, Action onConfirmAction,
                                       Action onCancelAction, const Action& onFinishSetupCallback) {
  if (headerText) {
    if (popupType == ConfirmPopupType::Exit) headerText->set_text("Are you sure to exit?");
    if (popupType == ConfirmPopupType::ReplayLevel) {
      headerText->set_text("Are you sure to replay this level?");
    }
  }
  engine::Time& time = engine().time();
  // Opened again while open: the scale to give back is still the one found the first time.
  if (!scaleBeforeOpen_) scaleBeforeOpen_ = time.time_scale();
  time.set_time_scale(0.f);

  // Without this, opening twice would leave the earlier question's listeners on the buttons.
  RemoveButtonHandlers();
  const engine::Ref<ConfirmPopupController> self(this);
  if (confirmButton) {
    confirmButton->onClick.AddListener([self, confirm = std::move(onConfirmAction)] {
      if (!self || !self->isOpen()) return;
      // The first press closes the question: a second tap before the close cannot confirm twice.
      self->RemoveButtonHandlers();
      if (confirm) confirm();
      // Checked again because the confirm action may have destroyed this popup.
      if (self) self->ClosePopup();
    });
  }
  onCancel = std::move(onCancelAction);
  if (cancelButton) {
    cancelButton->onClick.AddListener([self] {
      if (self) self->ClosePopup();
    });
  }
  // Runs before the panel appears, so the caller can still change the popup unseen.
  if (onFinishSetupCallback) onFinishSetupCallback();
  if (confirmPanelGO) confirmPanelGO->SetActive(true);
}

void ConfirmPopupController::ClosePopup() {
  if (!isOpen()) return;
  RemoveButtonHandlers();
  // Restored before the cancel action runs, so a time scale set by that action is not overwritten.
  engine().time().set_time_scale(*scaleBeforeOpen_);
  scaleBeforeOpen_.reset();
  if (onCancel) {
    // Taken out of the member first, so closing again from inside the action cannot run it twice.
    Action cancel = std::move(onCancel);
    onCancel = nullptr;
    cancel();
  }
  if (confirmPanelGO) confirmPanelGO->SetActive(false);
}

void ConfirmPopupController::RemoveButtonHandlers() {
  if (confirmButton) confirmButton->onClick.RemoveAllListeners();
  if (cancelButton) cancelButton->onClick.RemoveAllListeners();
}

void ConfirmPopupController::Reflect(engine::TypeBuilder<ConfirmPopupController>& t) {
  t.Field("confirmPanelGO", &ConfirmPopupController::confirmPanelGO)
      .Field("confirmButton", &ConfirmPopupController::confirmButton)
      .Field("cancelButton", &ConfirmPopupController::cancelButton)
      .Field("headerText", &ConfirmPopupController::headerText)
      .Method("ClosePopup", &ConfirmPopupController::ClosePopup);
}

}  // namespace inkway
