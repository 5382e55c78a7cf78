#include "game/settings/rate_us_panel.h"

#include "engine/core/log.h"
#include "game/endgame/endgame_controller.h"
#include "game/flow/game_controller.h"

namespace inkway {

void RateUsPanel::ShowRatePanel() {
  engine::Log::Info("RateUsPanel ShowRatePanel");
  // Until the panel is built it closes at once; closing starts the win panel.
  GameController* game = GameController::instance;
  if (game != nullptr && game->endgameController) game->endgameController->DelayShowWinPanel();
}

}  // namespace inkway
