#pragma once

#include <cstdint>
#include <span>

#include "engine/reflection/enum_names.h"

namespace inkway {

// The shop's tabs, which are also the three kinds of shop item. ShopController exposes it as
// its nested ShopState (`using ShopState = inkway::ShopState;`).
enum class ShopState : std::int32_t {
  CAR = 0,
  SMOKE = 1,
  BACKGROUND = 2,
};

inline constexpr engine::EnumEntry<ShopState> kShopStateNames[] = {
    {ShopState::CAR, "CAR"}, {ShopState::SMOKE, "SMOKE"}, {ShopState::BACKGROUND, "BACKGROUND"}};
inline std::span<const engine::EnumEntry<ShopState>> EnumNames(ShopState) {
  return kShopStateNames;
}

}  // namespace inkway
