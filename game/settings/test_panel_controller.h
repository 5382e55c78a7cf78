#pragma once

#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

namespace inkway {

// Present as an engine service only in a development start (`--dev-tools`): the loading
// screen then shows the developer panel.
struct DevToolsEnabled {};

// A developer tool on the game screen: jump to a level, set the coin balance, reset the shop's
// saved purchases. The game controller hides it at start-up; only a development start
// (`--dev-tools`) shows it again.
class TestPanelController : public engine::Component {
 public:
  // The largest balance the tool sets; a longer number is refused like any other bad text.
  static constexpr std::int32_t kMaxCoins = 9'999'999;

  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Button> openPanelButton;
  engine::Ref<engine::Button> closePanelButton;
  engine::Ref<engine::Button> GoLevelButton;
  engine::Ref<engine::InputField> levelField;
  engine::Ref<engine::Button> SetCoinButton;
  engine::Ref<engine::InputField> coinField;
  engine::Ref<engine::Button> ResetShopButton;

  // A whole decimal number (optional sign, nothing else); none for anything else.
  static std::optional<std::int32_t> ParseNumber(const std::string& text);

  void Awake() override;

  static void Reflect(engine::TypeBuilder<TestPanelController>& t);

  void OpenPanel(bool isDoOpen);
  void GoToLevel(int lv);
  void SetCoin(int coin);
  void ResetShop();
};

}  // namespace inkway
