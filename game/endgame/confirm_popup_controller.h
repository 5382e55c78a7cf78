#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace inkway {

enum class ConfirmPopupType : std::int32_t { Exit = 0, ReplayLevel = 1 };

inline constexpr engine::EnumEntry<ConfirmPopupType> kConfirmPopupTypeNames[] = {
    {ConfirmPopupType::Exit, "Exit"}, {ConfirmPopupType::ReplayLevel, "ReplayLevel"}};
inline std::span<const engine::EnumEntry<ConfirmPopupType>> EnumNames(ConfirmPopupType) {
  return kConfirmPopupTypeNames;
}

// The game's one yes/no question. Game time stands still while it is open; closing gives back
// the time scale it found. The confirm action runs first (time still frozen), then the cancel
// action, once, whichever button closed it. Each opening answers one press only.
class ConfirmPopupController : public engine::Component {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::GameObject> confirmPanelGO;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Text> headerText;
  Action onCancel;

  void ShowPopup(ConfirmPopupType popupType, Action onConfirmAction, Action onCancelAction,
                 const Action& onFinishSetupCallback = {});
  void ClosePopup();
  bool isOpen() const { return scaleBeforeOpen_.has_value(); }

  void Awake() override;
  static void Reflect(engine::TypeBuilder<ConfirmPopupController>& t);

 private:
  void RemoveButtonHandlers();
  std::optional<float> scaleBeforeOpen_;
};

}  // namespace inkway
