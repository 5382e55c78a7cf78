// The level controller's field table, built where the world types it names are complete.
#include "game/flow/level_controller.h"
#include "game/world/car_controller.h"
#include "game/world/spawn_point.h"

namespace inkway {

// The names are strings kept apart from the members, so renaming a member in C++ leaves its
// exposed name unchanged.
void SpawnEntry::Reflect(engine::RecordBuilder<SpawnEntry>& r) {
  r.Field("goal", &SpawnEntry::goal).Field("spawn", &SpawnEntry::spawn);
}

// The table lists set-up data; isHasCarDestroyed, isHasCarStuck and _targetCount change during
// play and stay out of it. The three methods take no arguments.
void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
  t.Field("carControllers", &LevelController::carControllers)
      .Field("spawnControllers", &LevelController::spawnControllers)
      .Field("isLevelBonus", &LevelController::isLevelBonus)
      .Field("customText", &LevelController::customText)
      .Field("TimeCD", &LevelController::TimeCD)
      .Method("onHitTarget", &LevelController::onHitTarget)
      .Method("OnCarDestroyed", &LevelController::OnCarDestroyed)
      .Method("OnCarHitHuman", &LevelController::OnCarHitHuman);
}

}  // namespace inkway
