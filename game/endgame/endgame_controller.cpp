#include "game/endgame/endgame_controller.h"

#include "engine/core/log.h"
#include "game/flow/game_controller.h"

namespace inkway {

void EndgameController::ShowWinPanel() {
  if (GameController::instance == nullptr) {
    engine::Log::Error("ShowWinPanel without a game controller");
    return;
  }
  GameController::instance->NextLevel(false);
}

}  // namespace inkway
