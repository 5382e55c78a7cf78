#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/reflection/type_builder.h"
#include "game/shop/reward_type.h"

namespace inkway {

// A shop item granted by an item reward, with where its picture sits on the reward screens.
struct Item {
  std::int32_t id = 0;
  RewardType type = RewardType::Car;
  engine::Vec3 rewPreview_Offset;
  engine::Vec3 rewPreview_Scale{1.f, 1.f, 1.f};
  engine::Vec3 rewClaim_Offset;
  engine::Vec3 rewClaim_Scale{1.f, 1.f, 1.f};

  static void Reflect(engine::RecordBuilder<Item>& r) {
    r.Field("id", &Item::id)
        .Field("type", &Item::type)
        .Field("rewPreview_Offset", &Item::rewPreview_Offset)
        .Field("rewPreview_Scale", &Item::rewPreview_Scale)
        .Field("rewClaim_Offset", &Item::rewClaim_Offset)
        .Field("rewClaim_Scale", &Item::rewClaim_Scale);
  }
};

}  // namespace inkway
