/*
 * Finds a state's name by scanning the table that EnumNames also hands out.
 */
#include "game/flow/game_state.h"

namespace inkway {

std::string GameStateName(GameState state) {
  for (const auto& entry : kGameStateNames) {
    if (entry.value == state) return std::string(entry.name);
  }
  return std::to_string(static_cast<std::int32_t>(state));
}

}  // namespace inkway
