#pragma once

#include <vector>

#include "engine/reflection/type_builder.h"
#include "game/shop/background_data.h"
#include "game/shop/car_data.h"
#include "game/shop/smoke_data.h"

namespace inkway {

// The shop catalogue: every car, smoke trail and background, each identified by its index.
// Read-only at run time; ShopDatabaseLoader reads it from assets/shop/shop_database.json.
struct ShopDatabase {
  std::vector<CarData> carDatas;
  std::vector<SmokeData> smokeDatas;
  std::vector<BackgroundData> backgroundDatas;

  // The entry with that id, or null when the id is not an index of the list.
  const CarData* getCarData(int id) const { return At(carDatas, id); }
  const SmokeData* getSmokeData(int id) const { return At(smokeDatas, id); }
  const BackgroundData* getBackgroundData(int id) const { return At(backgroundDatas, id); }

  static void Reflect(engine::RecordBuilder<ShopDatabase>& r) {
    r.Field("carDatas", &ShopDatabase::carDatas)
        .Field("smokeDatas", &ShopDatabase::smokeDatas)
        .Field("backgroundDatas", &ShopDatabase::backgroundDatas);
  }

 private:
  template <class T>
  static const T* At(const std::vector<T>& list, int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(id)];
  }
};

}  // namespace inkway
