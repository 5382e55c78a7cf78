/*
 * Checks the lookups that turn the applied ids in the settings store into catalogue entries for
 * the car, the trail and the background. The functions receive the catalogue and the store on each
 * call, so a changed id takes effect at the next lookup. An id outside the catalogue gives item 0
 * for cars and trails and null for backgrounds, with a warning and without touching the store.
 */
#include "game/shop/shop_selection.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/storage/memory_settings_store.h"

namespace inkway {
namespace {

class ShopSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      CarData car;
      car.carPrefab.path = "prefabs/world/car_" + std::to_string(i) + ".json";
      car.carRevertedPrefab.path = "prefabs/world/car_" + std::to_string(i) + "_reverted.json";
      // The x scale is the index plus one, so car 2 must report 3; the paths carry the index too,
      // which shows which entry was picked.
      car.smokeCustomScale = {static_cast<float>(i + 1), 1.f, 1.f};
      db_.carDatas.push_back(car);
      SmokeData smoke;
      // Trail 2 keeps an empty path to stand for a trail without a template.
      if (i != 2) smoke.smokePrefab.path = "prefabs/world/smoke_" + std::to_string(i) + ".json";
      db_.smokeDatas.push_back(smoke);
      BackgroundData bg;
      bg.backgroundSpriteUnder = "under_" + std::to_string(i);
      bg.backgroundSpriteUpper = "upper_" + std::to_string(i);
      db_.backgroundDatas.push_back(bg);
    }
  }

  ShopDatabase db_;
  engine::MemorySettingsStore store_;
};

TEST_F(ShopSelectionTest, SpawnUsesTheAppliedCarInTheSpawnsDirection) {
  EXPECT_EQ(CurrentCarTemplate(db_, store_, false).path, "prefabs/world/car_0.json");
  store_.SetInt("current_car", 2);
  EXPECT_EQ(CurrentCarTemplate(db_, store_, false).path, "prefabs/world/car_2.json");
  EXPECT_EQ(CurrentCarTemplate(db_, store_, true).path, "prefabs/world/car_2_reverted.json");
  EXPECT_FLOAT_EQ(CurrentCarData(db_, store_)->smokeCustomScale.x, 3.f);
}

TEST_F(ShopSelectionTest, AppliedTrailMayHaveNoTemplate) {
  store_.SetInt("current_smoke", 1);
  EXPECT_EQ(CurrentSmokeData(db_, store_)->smokePrefab.path, "prefabs/world/smoke_1.json");
  store_.SetInt("current_smoke", 2);
  // The entry itself exists and just its path is empty, so callers need to test the path as well
  // as the pointer.
  EXPECT_TRUE(CurrentSmokeData(db_, store_)->smokePrefab.empty());
}

TEST_F(ShopSelectionTest, BackgroundZeroIsTheLevelsOwn) {
  // No id is stored, which reads as 0. The result is null although the catalogue does have an
  // entry 0.
  EXPECT_EQ(AppliedBackgroundData(db_, store_), nullptr);
  store_.SetInt("current_bg", 2);
  const BackgroundData* bg = AppliedBackgroundData(db_, store_);
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->backgroundSpriteUnder, "under_2");
  EXPECT_EQ(bg->backgroundSpriteUpper, "upper_2");
}

TEST_F(ShopSelectionTest, AnIdOutsideTheCatalogueFallsBackWithAWarning) {
  // With three entries the valid ids are 0 to 2, so these cover both ends: too high and negative.
  store_.SetInt("current_car", 7);
  store_.SetInt("current_smoke", -1);
  store_.SetInt("current_bg", 9);
  engine::LogCapture log;
  // The fallback to car 0 still honours the requested direction.
  EXPECT_EQ(CurrentCarTemplate(db_, store_, true).path, "prefabs/world/car_0_reverted.json");
  EXPECT_EQ(CurrentSmokeData(db_, store_), &db_.smokeDatas[0]);
  EXPECT_EQ(AppliedBackgroundData(db_, store_), nullptr);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains("current_car 7"));
  EXPECT_EQ(store_.GetInt("current_car"), 7);  // the stored choice is not rewritten
}

TEST_F(ShopSelectionTest, AnEmptyCatalogueGivesNoCar) {
  // With no item 0 to fall back on, the data lookups return null and the template comes back
  // empty.
  const ShopDatabase empty;
  EXPECT_EQ(CurrentCarData(empty, store_), nullptr);
  EXPECT_TRUE(CurrentCarTemplate(empty, store_, false).empty());
  EXPECT_EQ(CurrentSmokeData(empty, store_), nullptr);
}

}  // namespace
}  // namespace inkway
