#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/assets/enum_names.h"
#include "engine/assets/type_builder.h"
#include "engine/core/component.h"

namespace inkway {

enum class ConfirmPopupType : std::int32_t { Exit = 0, ReplayLevel = 1 };

inline constexpr engine::EnumEntry<ConfirmPopupType> kConfirmPopupTypeNames[] = {
    {ConfirmPopupType::Exit, "Exit"}, {ConfirmPopupType::ReplayLevel, "ReplayLevel"}};
inline std::span<const engine::EnumEntry<ConfirmPopupType>> EnumNames(ConfirmPopupType) {
  return kConfirmPopupTypeNames;
}

// The game's yes/no question. Until the popup itself is built, every question is answered
// "yes" at once: the confirm action runs, then the cancel action (as closing would run it).
class ConfirmPopupController : public engine::Component {
 public:
  using Action = std::function<void()>;

  void ShowPopup(ConfirmPopupType popupType, Action onConfirmAction, Action onCancelAction,
                 Action onFinishSetupCallback = {});
  void ClosePopup();

  static void Reflect(engine::TypeBuilder<ConfirmPopupController>&) {}

 private:
  Action onCancel;
};

}  // namespace inkway
