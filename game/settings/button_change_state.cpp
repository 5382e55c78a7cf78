/*
 * Switches a button between its two looks and manages its click listeners. ChangeState,
 * ChangeContentState and ChangeOffText work independently, so a full switch takes a call to each.
 * References left unset are skipped.
 */
#include "game/settings/button_change_state.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace inkway {
namespace {

void ShowAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) {
    if (object) object->SetActive(shown);
  }
}

}  // namespace

void ButtonChangeState::Awake() {
  // A button assigned beforehand wins; otherwise the one on this object is used.
  if (!button) button = gameObject().GetComponent<engine::Button>();
}

void ButtonChangeState::ChangeState(bool on) {
  // Recorded before the checks below, so isOn follows the request even when there is no button or
  // picture to change.
  isOn = on;
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<engine::Image>()) {
    const engine::SpriteName& look = on ? onSprite : offSprite;
    // An empty sprite name keeps the current picture instead of asking for a sprite without a
    // name.
    if (!look.name.empty()) image->set_sprite(engine::ArtSprite(engine(), look.name));
  }
}

void ButtonChangeState::ChangeContentState(bool on) {
  // The off group is handled second, so an object listed in both groups ends up hidden when on and
  // shown when off.
  ShowAll(onShowGO, on);
  ShowAll(offShowGO, !on);
}

void ButtonChangeState::ChangeOffText(const std::string& content, bool isEnable) {
  if (!offAlert) return;
  offAlert->gameObject().SetActive(isEnable);
  offAlert->set_text(content);
}

engine::CallbackKey ButtonChangeState::AddEventOnClickButton(Action action) {
  if (!action) {
    engine::Log::Warning("Action nulled");
    return {};
  }
  // The caller gets an empty key here, as for a refused action: nothing was added.
  if (!button) return {};
  return button->onClick.AddListener(std::move(action));
}

void ButtonChangeState::AddEventOnClickButton(engine::Callback<> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void ButtonChangeState::RemoveEventButton(const engine::CallbackKey& key) {
  if (button) button->onClick.RemoveListener(key);
}

void ButtonChangeState::RemoveEventButton(const engine::Callback<>& action) {
  if (button) button->onClick.RemoveListener(action);
}

// Clears the button's own listener list, including listeners added to it directly and not through
// this component.
void ButtonChangeState::RemoveAllEventButton() {
  if (button) button->onClick.RemoveAllListeners();
}

void ButtonChangeState::Reflect(engine::TypeBuilder<ButtonChangeState>& t) {
  t.Field("onSprite", &ButtonChangeState::onSprite)
      .Field("offSprite", &ButtonChangeState::offSprite)
      .Field("onShowGO", &ButtonChangeState::onShowGO)
      .Field("offShowGO", &ButtonChangeState::offShowGO)
      .Field("offAlert", &ButtonChangeState::offAlert)
      .Field("button", &ButtonChangeState::button);
}

}  // namespace inkway
