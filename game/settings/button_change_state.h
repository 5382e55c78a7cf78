#pragma once

#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/prefab/engine_components.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace inkway {

// A button with an "on" and an "off" look: its picture, two groups of objects shown with
// either look, and an alert text. The look never changes whether the button takes presses.
class ButtonChangeState : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::SpriteName onSprite;
  engine::SpriteName offSprite;
  std::vector<engine::Ref<engine::GameObject>> onShowGO;
  std::vector<engine::Ref<engine::GameObject>> offShowGO;
  engine::Ref<engine::Text> offAlert;
  engine::Ref<engine::Button> button;

  // The look last given by ChangeState (true = on).
  bool isOn = false;

  // The button's picture: onSprite when on, else offSprite.
  void ChangeState(bool on);
  // onShowGO shown and offShowGO hidden when on; the opposite when off.
  void ChangeContentState(bool on);
  // Shows (or hides) the alert text with `content`.
  void ChangeOffText(const std::string& content, bool isEnable);

  // Adds a click action; an empty action is refused with "Action nulled" so a click never
  // calls nothing. The key removes that action again.
  engine::CallbackKey AddEventOnClickButton(Action action);
  void AddEventOnClickButton(engine::Callback<> action);
  void RemoveEventButton(const engine::CallbackKey& key);
  void RemoveEventButton(const engine::Callback<>& action);
  void RemoveAllEventButton();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ButtonChangeState>& t);
};

}  // namespace inkway
