#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/load_error.h"
#include "engine/reflection/type_builder.h"
#include "game/shop/item.h"
#include "game/shop/reward_type.h"

namespace engine {
class ParsedTextCache;
}

namespace inkway {

struct ShopDatabase;

struct LevelReward {
  Item itemReward;
};

// One row of the reward table: the level whose win grants the item.
struct LevelRewardRow {
  std::int32_t level = 0;
  Item itemReward;

  static void Reflect(engine::RecordBuilder<LevelRewardRow>& r) {
    r.Field("level", &LevelRewardRow::level).Field("itemReward", &LevelRewardRow::itemReward);
  }
};

// [levels remaining, previous reward level, next reward level]; [-1, last key, 0] when no
// reward level lies ahead.
using LevelRewardStepValue = std::array<std::int32_t, 3>;

// Which shop item the win of which level grants, in the order the asset lists the levels
// (ascending, at least two). Levels 1 and 2 always count towards the first reward level.
class LevelRewardData {
 public:
  // Where the table lives under the assets folder.
  static constexpr const char* kAssetPath = "rewards/level_reward_data.json";

  std::vector<LevelRewardRow> levelRewards;

  std::optional<LevelRewardStepValue> LevelRewardStep(std::int32_t currentLevel) const;
  RewardType GetNextRewardType(std::int32_t currentLevel) const;
  bool isClaimableReward(std::int32_t currentLevel) const;
  // The row of a reward level; null for any other level.
  const LevelRewardRow* Find(std::int32_t level) const;

  static void Reflect(engine::RecordBuilder<LevelRewardData>& r) {
    r.Field("levelRewards", &LevelRewardData::levelRewards);
  }

 private:
  static bool isInsideStep(std::int32_t currLv, std::int32_t PrevLv, std::int32_t NextLv) {
    return PrevLv < currLv && currLv <= NextLv;
  }
};

struct LevelRewardDataLoadResult {
  std::shared_ptr<const LevelRewardData> data;  // null on any error
  std::vector<engine::LoadError> errors;

  bool ok() const { return data != nullptr; }
  std::string message() const { return engine::SummarizeErrors(errors); }
};

// Reads the reward table and refuses it as a whole (one error line naming the file and the
// entry) when a level is not above the one before it, fewer than two levels are listed, a type
// is unknown or an id is missing or not in the shop catalogue. Without a catalogue the ids are
// only checked for being present and not negative.
class LevelRewardDataLoader {
 public:
  static LevelRewardDataLoadResult Parse(std::string_view text, const std::string& source,
                                         const ShopDatabase* catalogue);
  // With a cache, a table it parsed before from the same text, against the same catalogue (one
  // the cache holds), is not parsed again.
  static LevelRewardDataLoadResult LoadFromAssets(const std::filesystem::path& assets_root,
                                                  const ShopDatabase* catalogue,
                                                  engine::ParsedTextCache* cache = nullptr);
};

}  // namespace inkway
