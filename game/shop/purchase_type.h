#pragma once

#include <cstdint>
#include <span>

#include "engine/reflection/enum_names.h"

namespace inkway {

// How a not-yet-owned shop item is obtained.
enum class PurchaseType : std::int32_t {
  None = 0,  // no purchase path: clicking only previews the item
  Coin = 1,  // bought for `price` coins (one rewarded ad when the player is short)
  Ads = 2,   // unlocked after `adsCount` rewarded ads
};

inline constexpr engine::EnumEntry<PurchaseType> kPurchaseTypeNames[] = {
    {PurchaseType::None, "None"}, {PurchaseType::Coin, "Coin"}, {PurchaseType::Ads, "Ads"}};
inline std::span<const engine::EnumEntry<PurchaseType>> EnumNames(PurchaseType) {
  return kPurchaseTypeNames;
}

}  // namespace inkway
