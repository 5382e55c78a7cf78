#include "game/flow/world_hooks.h"

#include "engine/core/game_object.h"

#if __has_include("game/world/line_draw_controller.h")
#include "game/world/line_draw_controller.h"
#define INKWAY_HAS_LINE_DRAWER 1
#endif
#if __has_include("game/world/spawn_point.h") && __has_include("game/world/car_controller.h")
#include "game/world/car_controller.h"
#include "game/world/spawn_point.h"
#define INKWAY_HAS_SPAWN_POINT 1
#endif

namespace inkway {

void SetLineDrawingAllowed([[maybe_unused]] LineDrawController* drawer,
                           [[maybe_unused]] bool allowed) {
#ifdef INKWAY_HAS_LINE_DRAWER
  if (drawer != nullptr) drawer->isAllowToDraw = allowed;
#endif
}

void ClearDrawnLine([[maybe_unused]] LineDrawController* drawer) {
#ifdef INKWAY_HAS_LINE_DRAWER
  if (drawer != nullptr) drawer->ClearDrawedLine();
#endif
}

void SpawnCarForGoal([[maybe_unused]] SpawnPoint* spawn,
                     [[maybe_unused]] engine::GameObject* goal) {
#ifdef INKWAY_HAS_SPAWN_POINT
  if (spawn != nullptr) spawn->SpawnCurrentCar(goal);
#endif
}

void StopSpawnedCar([[maybe_unused]] SpawnPoint* spawn) {
#ifdef INKWAY_HAS_SPAWN_POINT
  if (spawn == nullptr) return;
  if (CarController* car = spawn->currentCars.get()) car->StopCar();
#endif
}

}  // namespace inkway
