#pragma once

#include <cstdint>
#include <string>

#include "engine/reflection/type_builder.h"
#include "game/shop/purchase_type.h"

namespace inkway {

// One background of the catalogue, as art-kit sprite names. Background 0 stands for the
// level's own background: nothing bought is drawn over it.
struct BackgroundData {
  std::string backgroundName;
  std::string backgroundSpriteUnder;  // lower layer, behind the level
  std::string backgroundSpriteUpper;  // upper layer
  std::string backgroundPreview;      // shop button and item-reward pictures
  PurchaseType purchaseType = PurchaseType::None;
  std::int32_t price = 0;
  std::int32_t adsCount = 0;

  static void Reflect(engine::RecordBuilder<BackgroundData>& r) {
    r.Field("backgroundName", &BackgroundData::backgroundName)
        .Field("backgroundSpriteUnder", &BackgroundData::backgroundSpriteUnder)
        .Field("backgroundSpriteUpper", &BackgroundData::backgroundSpriteUpper)
        .Field("backgroundPreview", &BackgroundData::backgroundPreview)
        .Field("purchaseType", &BackgroundData::purchaseType)
        .Field("price", &BackgroundData::price)
        .Field("adsCount", &BackgroundData::adsCount);
  }
};

}  // namespace inkway
