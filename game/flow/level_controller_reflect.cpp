// The level controller's field table. The car and spawn-point lists name world types, so they
// join the table once those types are there.
#include "game/flow/level_controller.h"

#if __has_include("game/world/spawn_point.h") && __has_include("game/world/car_controller.h")
#include "game/world/car_controller.h"
#include "game/world/spawn_point.h"
#define INKWAY_LEVEL_HAS_WORLD 1
#endif

namespace inkway {

void SpawnEntry::Reflect([[maybe_unused]] engine::RecordBuilder<SpawnEntry>& r) {
  r.Field("goal", &SpawnEntry::goal);
#ifdef INKWAY_LEVEL_HAS_WORLD
  r.Field("spawn", &SpawnEntry::spawn);
#endif
}

void LevelController::Reflect(engine::TypeBuilder<LevelController>& t) {
#ifdef INKWAY_LEVEL_HAS_WORLD
  t.Field("carControllers", &LevelController::carControllers);
#endif
  t.Field("spawnControllers", &LevelController::spawnControllers)
      .Field("isLevelBonus", &LevelController::isLevelBonus)
      .Field("customText", &LevelController::customText)
      .Field("TimeCD", &LevelController::TimeCD)
      .Method("onHitTarget", &LevelController::onHitTarget)
      .Method("OnCarDestroyed", &LevelController::OnCarDestroyed)
      .Method("OnCarHitHuman", &LevelController::OnCarHitHuman);
}

}  // namespace inkway
