#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"

namespace inkway {

// The parts of the settings panel its controller drives. The panel's prefab names them; the
// controller takes them when it builds the panel.
struct SettingScreenParts {
  engine::Ref<engine::GameObject> canvasSetting;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Button> buttonVibration;  // carries a ButtonChangeState
  engine::Ref<engine::Button> buttonSound;      // carries a ButtonChangeState
  engine::Ref<engine::Button> buttonPrivacy;
  engine::Ref<engine::Button> buttonTerms;
};

// The root of the settings panel's prefab: where its parts are.
class SettingScreen : public engine::Component, public SettingScreenParts {
 public:
  static void Reflect(engine::TypeBuilder<SettingScreen>& t) {
    t.Field("canvasSetting", &SettingScreen::canvasSetting)
        .Field("buttonClose", &SettingScreen::buttonClose)
        .Field("buttonVibration", &SettingScreen::buttonVibration)
        .Field("buttonSound", &SettingScreen::buttonSound)
        .Field("buttonPrivacy", &SettingScreen::buttonPrivacy)
        .Field("buttonTerms", &SettingScreen::buttonTerms);
  }
};

}  // namespace inkway
