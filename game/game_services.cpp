/*
 * Looks up the game's service record on an engine and ends the process if there is none, so
 * callers need no null check.
 */
#include "game/game_services.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace inkway {

GameServices& Services(const engine::Engine& engine) {
  GameServices* services = engine.service<GameServices>();
  if (services == nullptr) {
    engine::Log::Error("The game's services are missing: compose the engine with AddGameServices");
    std::abort();
  }
  return *services;
}

}  // namespace inkway
