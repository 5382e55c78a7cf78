#include "game/settings/setting_controller.h"

#include "engine/core/log.h"

namespace inkway {

void SettingController::OpenSettingPanel() {
  engine::Log::Info("SettingController OpenSettingPanel");
}

void SettingController::TempMuteAudio() {
  engine::Log::Info("SettingController TempMuteAudio");
}

void SettingController::ReturnFromTempMuteAudio() {
  engine::Log::Info("SettingController ReturnFromTempMuteAudio");
}

}  // namespace inkway
