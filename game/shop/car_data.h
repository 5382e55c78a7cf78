#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/math.h"
#include "engine/reflection/type_builder.h"
#include "game/shop/purchase_type.h"

namespace inkway {

// One car of the catalogue. Images are art-kit sprite names; templates are prefab paths
// under assets/.
struct CarData {
  std::string carName;
  engine::AssetRef carPrefab;          // placed by a spawn point facing NORMAL
  engine::AssetRef carRevertedPrefab;  // placed by a spawn point facing REVERTED
  std::string carImage;
  std::string carCover;
  std::string carPreviewImage;
  engine::Vec3 smokeOffsetPos;
  engine::Vec3 smokeCustomScale{1.f, 1.f, 1.f};
  PurchaseType purchaseType = PurchaseType::None;
  std::int32_t price = 0;
  std::int32_t adsCount = 0;

  static void Reflect(engine::RecordBuilder<CarData>& r) {
    r.Field("carName", &CarData::carName)
        .Field("carPrefab", &CarData::carPrefab)
        .Field("carRevertedPrefab", &CarData::carRevertedPrefab)
        .Field("carImage", &CarData::carImage)
        .Field("carCover", &CarData::carCover)
        .Field("carPreviewImage", &CarData::carPreviewImage)
        .Field("smokeOffsetPos", &CarData::smokeOffsetPos)
        .Field("smokeCustomScale", &CarData::smokeCustomScale)
        .Field("purchaseType", &CarData::purchaseType)
        .Field("price", &CarData::price)
        .Field("adsCount", &CarData::adsCount);
  }
};

}  // namespace inkway
