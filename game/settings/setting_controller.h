#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"

namespace inkway {

// The settings panel (sound, vibration, privacy and terms pages) and the two services the rest
// of the game uses: muting the audio around an ad, and one vibration that respects the
// player's choice. "sound" and "vibrate" are stored as 1/0; a missing key reads as on.
class SettingController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> canvasSetting;
  engine::Ref<engine::Button> buttonClose;
  engine::Ref<engine::Button> buttonVibration;  // carries a ButtonChangeState
  engine::Ref<engine::Button> buttonSound;      // carries a ButtonChangeState
  engine::Ref<engine::Button> buttonPrivacy;
  engine::Ref<engine::Button> buttonTerms;
  // Deployment settings; opened only through the app's checked address opener.
  std::string PrivacyURL;
  std::string TermsURL;

  // Writing sets the master volume too (1 on, 0 off).
  bool isSoundOn();
  void set_isSoundOn(bool on);
  bool isVibrate();
  void set_isVibrate(bool on);

  void OpenSettingPanel();
  // Desktop has no motor: one log line and a short camera shake, when vibration is on.
  void DoVibrate();
  // Volume 0 while an ad runs; the stored choice is untouched.
  void TempMuteAudio();
  // Volume back to what the stored choice says.
  void ReturnFromTempMuteAudio();

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<SettingController>& t);

 private:
  void CloseSettingPanel();
  void changeSound();
  void changeVibration();
  void ClickPrivacy();
  void ClickTerms();
  void ShowPanel();
  void SetButtonStateFollowCurrentSetting();
  void SetMasterVolume(float volume);
  engine::Routine ShakeCamera();
  void EndShake();  // puts the camera back where the shake found it

  engine::RoutineHandle shake_;
  engine::Vec2 rest_;
  bool shaking_ = false;
};

}  // namespace inkway
