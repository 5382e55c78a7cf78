#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/reflection/type_builder.h"
#include "game/shop/purchase_type.h"

namespace inkway {

// One smoke trail of the catalogue. An empty `smokePrefab` means the car runs without a trail.
struct SmokeData {
  std::string smokeName;
  engine::AssetRef smokePrefab;      // attached to the car in play
  engine::AssetRef smokePrefabShop;  // shown in the shop button and on the reward screens
  std::string smokeImage;            // kept with the record; nothing draws it
  std::string smokeCover;
  std::string smokePreview;
  PurchaseType purchaseType = PurchaseType::None;
  std::int32_t price = 0;
  std::int32_t adsCount = 0;

  static void Reflect(engine::RecordBuilder<SmokeData>& r) {
    r.Field("smokeName", &SmokeData::smokeName)
        .Field("smokePrefab", &SmokeData::smokePrefab)
        .Field("smokePrefabShop", &SmokeData::smokePrefabShop)
        .Field("smokeImage", &SmokeData::smokeImage)
        .Field("smokeCover", &SmokeData::smokeCover)
        .Field("smokePreview", &SmokeData::smokePreview)
        .Field("purchaseType", &SmokeData::purchaseType)
        .Field("price", &SmokeData::price)
        .Field("adsCount", &SmokeData::adsCount);
  }
};

}  // namespace inkway
