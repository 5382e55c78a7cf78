/*
 * Runs the settings panel and keeps four things in step: the stored sound and vibration switches,
 * the master volume, the button looks and the camera shake. The store holds the truth; volume and
 * looks are derived from it after each change. Opening may pass through an interstitial ad, and
 * both outcomes of the ad end in ShowPanel, which builds and wires the panel if needed. The shake
 * routine and EndShake share rest_ and shaking_, so a shake can be cut short without leaving the
 * camera displaced.
 */
#include "game/settings/setting_controller.h"

#include <array>

#include "engine/app/app_services.h"
#include "engine/audio/audio_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/storage/settings_store.h"
#include "game/flow/settings_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/button_change_state.h"
#include "game/settings/ui_sound.h"
#include "game/world/template_spawner.h"

namespace inkway {
namespace {

// Reads a stored switch, storing "on" first when the key is missing.
bool ReadSwitch(engine::SettingsStore& store, StoredInt key) {
  return PlayerProgress(store).GetSwitch(key);
}

// Null when the button is unset or carries no ButtonChangeState, so callers test the result before
// changing a look.
ButtonChangeState* LookOf(const engine::Ref<engine::Button>& button) {
  return button ? button->gameObject().GetComponent<ButtonChangeState>() : nullptr;
}

}  // namespace

// The canvas and buttons are not registered here: SettingScreen registers them on the prefab's
// root, and EnsureScreen copies them over.
void SettingController::Reflect(engine::TypeBuilder<SettingController>& t) {
  t.Field("screenPrefab", &SettingController::screenPrefab)
      .Field("screenParent", &SettingController::screenParent)
      .Field("screenBefore", &SettingController::screenBefore)
      .Field("PrivacyURL", &SettingController::PrivacyURL)
      .Field("TermsURL", &SettingController::TermsURL)
      .Method("OpenSettingPanel", &SettingController::OpenSettingPanel);
}

void SettingController::Awake() {
  // Covers a panel whose canvas is already set at start-up; otherwise wiring waits for
  // EnsureScreen.
  if (screenBuilt()) WireScreen();
  // A player who switched sound off keeps silence from the first frame of the next launch.
  SetMasterVolume(isSoundOn() ? 1.f : 0.f);
}

bool SettingController::EnsureScreen() {
  if (screenBuilt()) return true;
  if (screenPrefab.empty()) return false;
  const auto* screen = SpawnScreen<SettingScreen>(engine(), screenPrefab, screenParent.get(),
                                                  screenBefore, "SettingScreen");
  if (screen == nullptr) return false;  // logged
  // Copies just the SettingScreenParts base of the spawned screen into this controller. WireScreen
  // reads those members, so it has to come after this line.
  static_cast<SettingScreenParts&>(*this) = *screen;
  WireScreen();
  return screenBuilt();
}

void SettingController::WireScreen() {
  // Wiring runs once per controller; a later pass would hide a panel that is already open.
  if (screen_wired_) return;
  screen_wired_ = true;
  if (canvasSetting) canvasSetting->SetActive(false);
  auto bind = [](const engine::Ref<engine::Button>& button, engine::Callback<> action) {
    if (!button) return;
    // Clears earlier listeners so that one click runs one action. With changeSound bound twice, a
    // click would flip the switch and flip it straight back.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  };
  bind(buttonClose, engine::Bind(this, &SettingController::CloseSettingPanel));
  bind(buttonVibration, engine::Bind(this, &SettingController::changeVibration));
  bind(buttonSound, engine::Bind(this, &SettingController::changeSound));
  bind(buttonTerms, engine::Bind(this, &SettingController::ClickTerms));
  bind(buttonPrivacy, engine::Bind(this, &SettingController::ClickPrivacy));
  SetButtonStateFollowCurrentSetting();
}

bool SettingController::isSoundOn() {
  return ReadSwitch(Services(engine()).store, stored::kSound);
}

// Stores the choice and applies it at once, so volume and switch agree without waiting for the
// next launch.
void SettingController::set_isSoundOn(bool on) {
  PlayerProgress(Services(engine()).store).SetSwitch(stored::kSound, on);
  SetMasterVolume(on ? 1.f : 0.f);
}

bool SettingController::isVibrate() {
  return ReadSwitch(Services(engine()).store, stored::kVibrate);
}

void SettingController::set_isVibrate(bool on) {
  PlayerProgress(Services(engine()).store).SetSwitch(stored::kVibrate, on);
}

void SettingController::SetMasterVolume(float volume) {
  Services(engine()).audio.SetMasterVolume(volume);
}

// Shows the panel directly when there is no current flow, no ads controller or no interstitial
// ready. Otherwise the panel opens from whichever of the two ad callbacks runs; just the first
// also logs the ad's success.
void SettingController::OpenSettingPanel() {
  PlayUiSound(engine(), "ButtonClick");
  GameAnalytics::LogButtonClick("maingame", "button_setting");
  const SettingsFlow* game = SettingsFlow::Current();
  AdsController* ads = game != nullptr ? game->adsController() : nullptr;
  if (ads == nullptr || !ads->mediation().IsInterstitialAvailable()) {
    ShowPanel();
    return;
  }
  EnsureScreen();  // hidden, so the panel is whole on the first frame after the ad
  // The callbacks can run after this component is gone, so they hold a Ref and test it instead of
  // capturing a bare this.
  const engine::Ref<SettingController> self(this);
  ads->ShowInterAds(
      "Settings_Open",
      [self] {
        if (!self) return;
        GameAnalytics::InterstitialAdsSuccess("button_setting");
        self->ShowPanel();
      },
      [self] {
        if (self) self->ShowPanel();
      });
}

void SettingController::ShowPanel() {
  // Without a panel the level goes on (the build logged why).
  if (!EnsureScreen()) return;
  if (canvasSetting) canvasSetting->SetActive(true);
  // Refreshed on each opening, because the switches can change after the panel was wired.
  SetButtonStateFollowCurrentSetting();
}

void SettingController::CloseSettingPanel() {
  PlayUiSound(engine(), "ButtonClick");
  GameAnalytics::LogButtonClick("setting", "button_close_setting");
  if (canvasSetting) canvasSetting->SetActive(false);
}

void SettingController::SetButtonStateFollowCurrentSetting() {
  // Read straight from the store: a missing key shows the off look.
  const PlayerProgress progress(Services(engine()).store);
  auto stored_on = [&progress](StoredInt key) {
    return progress.Get(key) != 0;
  };
  if (auto* look = LookOf(buttonSound)) look->ChangeState(stored_on(stored::kSound));
  if (auto* look = LookOf(buttonVibration)) look->ChangeState(stored_on(stored::kVibrate));
}

// Flips the stored switch, then reads it back for the look. From 1: the click sound plays, 0 is
// stored, the volume drops to 0 and the off look shows. From 0: 1 is stored, the volume returns to
// 1 and WinSound follows.
void SettingController::changeSound() {
  PlayUiSound(engine(), "ButtonSwitch");  // before the change: switching off may cut it short
  GameAnalytics::LogButtonClick("setting", "button_sound");
  set_isSoundOn(!isSoundOn());
  const bool on = isSoundOn();
  if (auto* look = LookOf(buttonSound)) look->ChangeState(on);
  // Has to follow set_isSoundOn: before it the master volume is still 0 and the sound would not be
  // heard.
  if (on) PlayUiSound(engine(), "WinSound");
}

// Same flip as changeSound; switching on gives one vibration as a sample of the choice.
void SettingController::changeVibration() {
  PlayUiSound(engine(), "ButtonSwitch");
  GameAnalytics::LogButtonClick("setting", "button_vibration");
  set_isVibrate(!isVibrate());
  const bool on = isVibrate();
  if (auto* look = LookOf(buttonVibration)) look->ChangeState(on);
  if (on) DoVibrate();
}

void SettingController::ClickPrivacy() {
  engine().app().OpenURL(PrivacyURL);
}

void SettingController::ClickTerms() {
  engine().app().OpenURL(TermsURL);
}

void SettingController::DoVibrate() {
  // Checked here as well as in changeVibration, since other callers ask for a vibration without
  // looking at the switch.
  if (!isVibrate()) return;
  engine().app().Vibrate();
  // Ends a running shake first so the new one records the true resting place. With the camera
  // resting at (0, 0) and moved to (0.06, 0.03), a new shake would otherwise take (0.06, 0.03) as
  // rest and leave the camera there.
  EndShake();
  shake_ = StartRoutine(ShakeCamera());
}

// Does nothing when no shake is running, so it can be called at any time. The routine is stopped
// before the camera is put back, so it cannot move the camera again afterwards.
void SettingController::EndShake() {
  if (!shaking_) return;
  if (shake_) StopRoutine(shake_);
  Services(engine()).render.camera().SetPosition(rest_);
  shaking_ = false;
}

// A shake cut off by disabling would otherwise leave the camera at its last offset.
void SettingController::OnDisable() {
  EndShake();
}

// Six offsets held for 0.03 s each, about 0.18 s in all. Offsets are added to rest_, not to the
// current position, so they do not accumulate.
engine::Routine SettingController::ShakeCamera() {
  // A fixed pattern of small offsets (world units), so a replayed run draws the same frames.
  static constexpr std::array<engine::Vec2, 6> kOffsets = {
      engine::Vec2{0.06f, 0.03f},  engine::Vec2{-0.05f, -0.04f}, engine::Vec2{0.04f, -0.02f},
      engine::Vec2{-0.03f, 0.03f}, engine::Vec2{0.02f, -0.01f},  engine::Vec2{0.f, 0.f}};
  engine::Camera& camera = Services(engine()).render.camera();
  // Saved before the first offset is applied; EndShake relies on rest_ whenever shaking_ is true.
  rest_ = camera.position();
  shaking_ = true;
  for (const engine::Vec2 offset : kOffsets) {
    camera.SetPosition(rest_ + offset);
    co_await engine::WaitForSecondsRealtime(0.03f);
  }
  camera.SetPosition(rest_);
  shaking_ = false;
}

void SettingController::TempMuteAudio() {
  engine::Log::Info("SettingController TempMuteAudio");
  SetMasterVolume(0.f);
}

void SettingController::ReturnFromTempMuteAudio() {
  engine::Log::Info("SettingController ReturnFromTempMuteAudio");
  // Writing the stored value back leaves the choice as it was; the setter is used for its volume
  // step. A stored 1 gives volume 1, while a stored 0 keeps the game silent after the ad.
  set_isSoundOn(isSoundOn());
}

}  // namespace inkway
