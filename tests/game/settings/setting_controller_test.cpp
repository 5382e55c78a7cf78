/*
 * Builds a settings panel inside the game flow scene, drives it through its buttons and methods,
 * and reads the outcome from the key store, the audio manager, the camera, the switch looks and
 * the log. The fixture puts a null render backend and a recording address opener in place before
 * the base set-up runs. Tests call BuildSettings themselves: a value stored before that call is
 * what the panel finds on waking, while one stored or deleted afterwards tests a read at the time
 * of use.
 */
#include "game/settings/setting_controller.h"

#include <gtest/gtest.h>

#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "tests/game/shop/shop_fixture.h"

namespace inkway::testing {
namespace {

// The settings panel over the game flow scene, with its switches, links and a main camera.
class SettingControllerTest : public ShopTest {
 protected:
  void SetUp() override {
    services_options_.render_backend = std::make_unique<engine::NullRenderBackend>();
    engine_.app().SetOpener([this](const std::string& address) {
      opened_.push_back(address);
      return true;
    });
    ShopTest::SetUp();
    // Taken after the base set-up, because services_ is filled there; the backend and the opener
    // above have to be in place before it.
    render_ = &services_->render;
  }

  // A fresh settings object, as the scene builds it (its Awake reads the stored choices).
  SettingController* BuildSettings() {
    // The references are assigned before EndConstruction. Awake has run by the time this method
    // returns: the start-up test checks the volume without running a frame.
    engine_.BeginConstruction();
    engine::GameObject* object = engine_.CreateObject("Settings Panel");
    auto* settings = object->AddComponent<SettingController>();
    settings->canvasSetting = engine_.CreateObject("Canvas", object);
    settings->buttonClose = engine_.CreateObject("Close", object)->AddComponent<engine::Button>();
    settings->buttonSound = TwoState("Sound", object)->button;
    settings->buttonVibration = TwoState("Vibration", object)->button;
    settings->buttonPrivacy =
        engine_.CreateObject("Privacy", object)->AddComponent<engine::Button>();
    settings->buttonTerms = engine_.CreateObject("Terms", object)->AddComponent<engine::Button>();
    settings->PrivacyURL = "https://inkway.example/privacy";
    // Not a web address, so the link test can tell a filtered link from an opened one.
    settings->TermsURL = "javascript:alert(1)";
    engine_.EndConstruction();
    return settings;
  }

  // TwoState puts the button and its look on one object, so the look can be reached from the
  // button. This suits the sound and vibration buttons; Close, Privacy and Terms are built without
  // that component.
  static bool LookOn(const engine::Ref<engine::Button>& button) {
    return button->gameObject().GetComponent<ButtonChangeState>()->isOn;
  }

  engine::RenderSystem* render_ = nullptr;
  std::vector<std::string> opened_;
};

TEST_F(SettingControllerTest, StoredSoundOffSilencesTheGameFromStartUp) {
  store_->SetInt("sound", 0);
  // Raised to 1 first, so the 0 read below must come from building the panel.
  audio_->SetMasterVolume(1.f);
  BuildSettings();
  EXPECT_EQ(audio_->MasterVolume(), 0.f);
}

TEST_F(SettingControllerTest, MissingSwitchesReadAsOnAndAreStored) {
  SettingController* settings = BuildSettings();
  // Deleted after the panel is built, so the getters meet the missing keys themselves. The -1
  // fallback below tells a stored 1 from a key that is still absent.
  store_->DeleteKey("sound");
  store_->DeleteKey("vibrate");
  EXPECT_TRUE(settings->isSoundOn());
  EXPECT_TRUE(settings->isVibrate());
  EXPECT_EQ(store_->GetInt("sound", -1), 1);
  EXPECT_EQ(store_->GetInt("vibrate", -1), 1);
}

TEST_F(SettingControllerTest, TheSoundSwitchReachesTheMasterVolume) {
  SettingController* settings = BuildSettings();
  settings->OpenSettingPanel();
  EXPECT_TRUE(settings->canvasSetting->activeSelf());
  EXPECT_TRUE(LookOn(settings->buttonSound));

  // The sound counts below run from here and are not cleared between the clicks: switching off
  // adds one ButtonSwitch and no WinSound, switching on adds the single WinSound.
  audio_backend_->ClearCalls();
  settings->buttonSound->onClick.Invoke();
  EXPECT_EQ(store_->GetInt("sound", -1), 0);
  EXPECT_EQ(audio_->MasterVolume(), 0.f);
  EXPECT_FALSE(LookOn(settings->buttonSound));
  EXPECT_EQ(Plays("WinSound"), 0);
  EXPECT_EQ(Plays("ButtonSwitch"), 1);

  settings->buttonSound->onClick.Invoke();
  EXPECT_EQ(store_->GetInt("sound", -1), 1);
  EXPECT_EQ(audio_->MasterVolume(), 1.f);
  EXPECT_TRUE(LookOn(settings->buttonSound));
  EXPECT_EQ(Plays("WinSound"), 1);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogButtonClick setting button_sound"));

  settings->buttonClose->onClick.Invoke();
  EXPECT_FALSE(settings->canvasSetting->activeSelf());
}

TEST_F(SettingControllerTest, TemporaryMuteReturnsToTheStoredChoice) {
  SettingController* settings = BuildSettings();
  // A return that simply set full volume would pass with sound on and fail with sound off. The
  // store is checked while muted, because the mute must not overwrite the choice it returns to.
  for (const bool sound_on : {true, false}) {
    settings->set_isSoundOn(sound_on);
    settings->TempMuteAudio();
    EXPECT_EQ(audio_->MasterVolume(), 0.f);
    EXPECT_EQ(store_->GetInt("sound", -1), sound_on ? 1 : 0);
    settings->ReturnFromTempMuteAudio();
    EXPECT_EQ(audio_->MasterVolume(), sound_on ? 1.f : 0.f) << sound_on;
  }
}

TEST_F(SettingControllerTest, VibrationLogsOnceAndShakesTheCameraBackToRest) {
  SettingController* settings = BuildSettings();
  const engine::Vec2 rest = render_->camera().position();
  store_->SetInt("vibrate", 0);
  settings->DoVibrate();
  EXPECT_EQ(log_.Count("Vibrate"), 0);
  EXPECT_EQ(render_->camera().position().x, rest.x);

  settings->buttonVibration->onClick.Invoke();  // switching on vibrates once
  EXPECT_EQ(store_->GetInt("vibrate", -1), 1);
  EXPECT_EQ(log_.Count("Vibrate"), 1);
  EXPECT_NE(render_->camera().position().x, rest.x);
  settings->DoVibrate();  // a second one while shaking starts from rest again
  // Half a second is enough for the shake to end. Had the second call taken the displaced position
  // as its rest, the camera would settle away from the value saved at the start.
  RunSeconds(0.5);
  EXPECT_EQ(render_->camera().position().x, rest.x);
  EXPECT_EQ(render_->camera().position().y, rest.y);
}

TEST_F(SettingControllerTest, LinksOpenOnlyCheckedWebAddresses) {
  SettingController* settings = BuildSettings();
  settings->buttonPrivacy->onClick.Invoke();
  settings->buttonTerms->onClick.Invoke();
  EXPECT_EQ(opened_, std::vector<std::string>({"https://inkway.example/privacy"}));
}

TEST_F(SettingControllerTest, ButtonLooksFollowTheStoredValuesWhenOpened) {
  SettingController* settings = BuildSettings();
  store_->SetInt("sound", 0);
  // The look and the getter treat a missing key differently: isVibrate() reports on and stores 1,
  // while opening the panel shows off. Reading the look through isVibrate() would flip the
  // expectation below.
  store_->DeleteKey("vibrate");
  settings->OpenSettingPanel();
  EXPECT_FALSE(LookOn(settings->buttonSound));
  EXPECT_FALSE(LookOn(settings->buttonVibration)) << "a missing key shows the off look";
}

}  // namespace
}  // namespace inkway::testing
