/*
 * Passes the game flow's calls on to the line drawer and the spawn points, so callers need neither
 * the world headers nor null checks.
 */
#include "game/flow/world_hooks.h"

#include "engine/core/game_object.h"
#include "game/world/car_controller.h"
#include "game/world/line_draw_controller.h"
#include "game/world/spawn_point.h"

namespace inkway {

void SetLineDrawingAllowed(LineDrawController* drawer, bool allowed) {
  if (drawer != nullptr) drawer->isAllowToDraw = allowed;
}

void ClearDrawnLine(LineDrawController* drawer) {
  if (drawer != nullptr) drawer->ClearDrawedLine();
}

void SpawnCarForGoal(SpawnPoint* spawn, engine::GameObject* goal) {
  if (spawn != nullptr) spawn->SpawnCurrentCar(goal);
}

void StopSpawnedCar(SpawnPoint* spawn) {
  if (spawn == nullptr) return;
  // The spawn point may hold no car, so its reference is tested too.
  if (CarController* car = spawn->currentCars.get()) car->StopCar();
}

}  // namespace inkway
