/*
 * Places the level's car from one of two sources: the spawn point's own green templates, or the
 * shop catalogue combined with the player's stored choice. Both go through PlaceCar, which spawns
 * the template, checks it and links the car to its level controller and goal. Only the catalogue
 * car gets a smoke trail, added once the car exists. When a step fails, no car is placed.
 */
#include "game/world/spawn_point.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "game/flow/level_controller.h"
#include "game/flow/world_flow.h"
#include "game/game_services.h"
#include "game/shop/shop_database.h"
#include "game/shop/shop_selection.h"
#include "game/world/car_controller.h"
#include "game/world/template_spawner.h"

namespace inkway {

namespace {

// Null while there is no current world flow, which the caller has to handle.
const ShopDatabase* Catalogue() {
  const WorldFlow* game = WorldFlow::Current();
  return game != nullptr ? game->Catalogue() : nullptr;
}

}  // namespace

void SpawnPoint::SpawnCurrentCar(engine::GameObject* goal) {
  engine::Log::Info("Spawn Current car");
  if (spawnFrame) spawnFrame->SetActive(false);
  // Needs to be settled before PlaceCar, which hands this reference on to the car. A controller
  // that is already set is kept.
  if (!levelController) levelController = LevelController::instance;

  if (carType == SpawnCarType::GREENCAR) {
    // The green car needs neither the catalogue nor the store, so it can be placed even when no
    // catalogue is available.
    PlaceCar(carDirection == CarDirection::NORMAL ? greenCarPrefab : greenCarRevertedPrefab, goal);
    return;
  }

  const ShopDatabase* catalogue = Catalogue();
  if (catalogue == nullptr) {
    engine::Log::Error("Spawn Current car: no shop catalogue; no car placed");
    return;
  }
  // A stored id the catalogue no longer has falls back to item 0, which every player owns.
  const engine::SettingsStore& store = Services(engine()).store;
  const engine::AssetRef car =
      CurrentCarTemplate(*catalogue, store, carDirection != CarDirection::NORMAL);
  if (car.empty()) {
    engine::Log::Error("Spawn Current car: the catalogue names no car template; no car placed");
    return;
  }
  const SmokeData* smoke = CurrentSmokeData(*catalogue, store);
  CarController* placed = PlaceCar(car, goal);
  // Smoke is optional: without data or a prefab the car is still placed, just with no trail from
  // here.
  if (placed != nullptr && smoke != nullptr && !smoke->smokePrefab.empty()) {
    placed->SpawnSmoke(smoke->smokePrefab);
  }
}

// Returns null when the template does not spawn or carries no CarController; in the second case
// the spawned object is destroyed again. currentCars changes only on success, so after a failure
// it still refers to whatever it held before.
CarController* SpawnPoint::PlaceCar(const engine::AssetRef& car, engine::GameObject* goal) {
  engine::GameObject* parent = spawnRoot ? spawnRoot.get() : &gameObject();
  engine::GameObject* object = SpawnTemplate(engine(), car, parent);
  CarController* controller = object != nullptr ? object->GetComponent<CarController>() : nullptr;
  if (controller == nullptr) {
    if (object != nullptr) {
      engine::Log::Error("Car template '" + car.path + "' has no CarController");
      engine().Destroy(object);
    }
    return nullptr;
  }
  controller->levelControl = levelController;
  controller->targetGoal = goal;
  currentCars = controller;
  return controller;
}

void SpawnPoint::Reflect(engine::TypeBuilder<SpawnPoint>& t) {
  t.Field("carType", &SpawnPoint::carType)
      .Field("carDirection", &SpawnPoint::carDirection)
      .Field("greenCarPrefab", &SpawnPoint::greenCarPrefab)
      .Field("greenCarRevertedPrefab", &SpawnPoint::greenCarRevertedPrefab)
      .Field("spawnRoot", &SpawnPoint::spawnRoot)
      .Field("spawnFrame", &SpawnPoint::spawnFrame);
}

}  // namespace inkway
