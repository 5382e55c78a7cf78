// The world's templates as shipped: each loads cleanly with the game's registry, and the
// layers they name collide as the world expects.
#include <filesystem>

#include "engine/prefab/prefab_loader.h"
#include "game/world/car_controller.h"
#include "tests/game/world/world_scenario.h"

namespace inkway::testing {
namespace {

class WorldPrefabsTest : public WorldScenario {};

TEST_F(WorldPrefabsTest, EveryWorldTemplateLoadsAndInstantiates) {
  const auto dir = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets/prefabs/world";
  engine::PrefabLoader loader(*types_);
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    ++count;
    const auto loaded = loader.LoadFile(entry.path());
    ASSERT_TRUE(loaded.ok()) << loaded.message();
    engine::GameObject* root = loader.Instantiate(*loaded.asset, engine_);
    ASSERT_NE(root, nullptr) << entry.path();
    if (auto* car = root->GetComponent<CarController>()) {
      // Both wheels are found and driven, and the roof sensor guards this car.
      EXPECT_NE(car->frontWheel.get(), nullptr) << entry.path();
      EXPECT_NE(car->backWheel.get(), nullptr) << entry.path();
      EXPECT_NE(car->frontWheel.get(), car->backWheel.get()) << entry.path();
      EXPECT_NE(car->explosive.get(), nullptr) << entry.path();
      EXPECT_EQ(root->layer(), physics_->layers().NameToLayer("Car"));
    }
  }
  EXPECT_GE(count, 18);
}

TEST_F(WorldPrefabsTest, LineBeingDrawnCollidesWithNothingAndTheOtherLayersWithEverything) {
  const auto& layers = physics_->layers();
  const int line = layers.NameToLayer("Line");
  const int no_draw = layers.NameToLayer("NoDraw");
  const int car = layers.NameToLayer("Car");
  ASSERT_GE(line, 0);
  ASSERT_GE(no_draw, 0);
  ASSERT_GE(car, 0);
  EXPECT_EQ(layers.CollisionMask(line), 0u);
  for (int other : {0, no_draw, car}) {
    EXPECT_FALSE(layers.GetLayerCollision(line, other));
    EXPECT_TRUE(layers.GetLayerCollision(no_draw, other));
    EXPECT_TRUE(layers.GetLayerCollision(car, other));
  }
  EXPECT_EQ(types_->LayerByName("NoDraw"), no_draw);  // prefabs name the same layers
}

}  // namespace
}  // namespace inkway::testing
