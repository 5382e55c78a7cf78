#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "game/settings/setting_screen.h"

namespace inkway {

// The settings panel (sound, vibration, privacy and terms pages) and the two services the rest
// of the game uses: muting the audio around an ad, and one vibration that respects the
// player's choice. "sound" and "vibrate" are stored as 1/0; a missing key reads as on.
// The panel (SettingScreenParts) is built from its own prefab the first time it opens; the two
// services need no panel.
class SettingController : public engine::Component, public SettingScreenParts {
 public:
  // The panel's prefab, built under `screenParent` just before the first of the children
  // named in `screenBefore` that exists, so what the scene draws after it still covers it.
  engine::AssetRef screenPrefab;
  engine::Ref<engine::GameObject> screenParent;
  std::vector<std::string> screenBefore;
  // Deployment settings; opened only through the app's checked address opener.
  std::string PrivacyURL;
  std::string TermsURL;

  // Writing sets the master volume too (1 on, 0 off).
  bool isSoundOn();
  void set_isSoundOn(bool on);
  bool isVibrate();
  void set_isVibrate(bool on);

  void OpenSettingPanel();
  // Builds the panel (hidden) when there is none yet; false when it cannot be built (logged).
  bool EnsureScreen();
  bool screenBuilt() const { return static_cast<bool>(canvasSetting); }
  // Desktop has no motor: one log line and a short camera shake, when vibration is on.
  void DoVibrate();
  // Stops a shake under way and puts the camera back where the shake found it.
  void EndShake();
  // Volume 0 while an ad runs; the stored choice is untouched.
  void TempMuteAudio();
  // Volume back to what the stored choice says.
  void ReturnFromTempMuteAudio();

  void Awake() override;
  void OnDisable() override;

  static void Reflect(engine::TypeBuilder<SettingController>& t);

 private:
  // Binds the panel's buttons and hides it, showing the stored switches.
  void WireScreen();
  void CloseSettingPanel();
  void changeSound();
  void changeVibration();
  void ClickPrivacy();
  void ClickTerms();
  void ShowPanel();
  void SetButtonStateFollowCurrentSetting();
  void SetMasterVolume(float volume);
  engine::Routine ShakeCamera();

  engine::RoutineHandle shake_;
  engine::Vec2 rest_;
  bool shaking_ = false;
  bool screen_wired_ = false;
};

}  // namespace inkway
