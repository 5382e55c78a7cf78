#pragma once

#include <cstdint>
#include <span>

#include "engine/reflection/enum_names.h"

namespace inkway {

// The kind of shop item an item reward grants.
enum class RewardType : std::int32_t {
  Car = 0,
  Background = 1,
  Trail = 2,
  None = 3,
};

inline constexpr engine::EnumEntry<RewardType> kRewardTypeNames[] = {
    {RewardType::Car, "Car"},
    {RewardType::Background, "Background"},
    {RewardType::Trail, "Trail"},
    {RewardType::None, "None"}};
inline std::span<const engine::EnumEntry<RewardType>> EnumNames(RewardType) {
  return kRewardTypeNames;
}

}  // namespace inkway
