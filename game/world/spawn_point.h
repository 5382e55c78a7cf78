#pragma once

#include <span>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class GameObject;
}

namespace inkway {

class CarController;
class LevelController;

// Which car a spawn point places: the player's chosen car, or its own fixed green car.
enum class SpawnCarType { REDCAR = 0, GREENCAR = 1 };
inline constexpr engine::EnumEntry<SpawnCarType> kSpawnCarTypeNames[] = {
    {SpawnCarType::REDCAR, "REDCAR"}, {SpawnCarType::GREENCAR, "GREENCAR"}};
inline std::span<const engine::EnumEntry<SpawnCarType>> EnumNames(SpawnCarType) {
  return kSpawnCarTypeNames;
}

// Which way the placed car faces: NORMAL uses a car's normal template, REVERTED its mirrored one.
enum class CarDirection { NORMAL = 0, REVERTED = 1 };
inline constexpr engine::EnumEntry<CarDirection> kCarDirectionNames[] = {
    {CarDirection::NORMAL, "NORMAL"}, {CarDirection::REVERTED, "REVERTED"}};
inline std::span<const engine::EnumEntry<CarDirection>> EnumNames(CarDirection) {
  return kCarDirectionNames;
}

// Places a car at level start and gives it the goal it must reach. The player's car comes
// from the shop catalogue ("current_car", with the trail of "current_smoke").
class SpawnPoint : public engine::Component {
 public:
  SpawnCarType carType = SpawnCarType::REDCAR;
  CarDirection carDirection = CarDirection::NORMAL;
  engine::AssetRef greenCarPrefab;
  engine::AssetRef greenCarRevertedPrefab;
  engine::Ref<CarController> currentCars;
  // Parent of the placed car; the spawn point's own object when unset.
  engine::Ref<engine::GameObject> spawnRoot;
  // Editor marker of where the car goes, hidden once the car is there.
  engine::Ref<engine::GameObject> spawnFrame;
  engine::Ref<LevelController> levelController;

  void SpawnCurrentCar(engine::GameObject* goal);

  static void Reflect(engine::TypeBuilder<SpawnPoint>& t);

 private:
  CarController* PlaceCar(const engine::AssetRef& car, engine::GameObject* goal);
};

}  // namespace inkway
