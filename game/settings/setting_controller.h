#pragma once

#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

// Settings panel and audio muting. Until the panel is built, opening it only logs, and the
// temporary mute only logs (the master volume is left alone).
class SettingController : public engine::Component {
 public:
  void OpenSettingPanel();
  void TempMuteAudio();
  void ReturnFromTempMuteAudio();

  static void Reflect(engine::TypeBuilder<SettingController>& t) {
    t.Method("OpenSettingPanel", &SettingController::OpenSettingPanel);
  }
};

}  // namespace inkway
