/*
 * Turns the reward table's JSON into a LevelRewardData and answers which reward a level leads to.
 * Parse lets the codec fill the table, then checks presence on the raw JSON and, if nothing has
 * failed so far, the rows themselves; data is handed out only when no error remains.
 * LoadFromAssets finds and reads the asset and passes the text to Parse, through the cache when
 * one is given. The queries lean on the ascending order CheckRows enforces, and GetNextRewardType
 * looks up the third slot of LevelRewardStep's answer.
 */
#include "game/endgame/level_reward_data.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/core/log.h"
#include "engine/prefab/json_document.h"
#include "engine/reflection/field_codec.h"
#include "engine/reflection/read_context.h"
#include "engine/reflection/type_registry.h"
#include "game/shop/shop_database.h"

namespace inkway {
namespace {

using nlohmann::json;

// Presence rules the field tables cannot express: a row without its level, id or type would
// silently read the defaults and grant the wrong item.
void RequirePresentFields(const json& doc, engine::ReadContext& ctx) {
  const auto rows = doc.find("levelRewards");
  if (rows == doc.end() || !rows->is_array()) return;  // the codec reports those
  // The result of ctx.At stays in a named local, here and below, so that errors raised while it
  // lives carry the path to their entry.
  auto list = ctx.At("levelRewards");
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const json& row = (*rows)[i];
    if (!row.is_object()) continue;
    auto entry = ctx.At(i);
    if (!row.contains("level")) ctx.Error("a reward row needs its level");
    const auto item = row.find("itemReward");
    if (item == row.end() || !item->is_object()) {
      ctx.Error("a reward row needs its itemReward");
      continue;
    }
    auto item_scope = ctx.At("itemReward");
    if (!item->contains("id")) ctx.Error("an item reward needs its id");
    if (!item->contains("type")) ctx.Error("an item reward needs its type");
  }
}

std::string KindName(RewardType type) {
  for (const auto& entry : EnumNames(type)) {
    if (entry.value == type) return std::string(entry.name);
  }
  // A value without an entry in EnumNames still needs a word for the error text.
  return "item";
}

bool InCatalogue(const ShopDatabase& db, const Item& item) {
  switch (item.type) {
    case RewardType::Car:
      return db.getCarData(item.id) != nullptr;
    case RewardType::Background:
      return db.getBackgroundData(item.id) != nullptr;
    case RewardType::Trail:
      return db.getSmokeData(item.id) != nullptr;
    // A row of type None names no shop item, so there is nothing to look up and any id from 0 up
    // passes.
    case RewardType::None:
      return true;
  }
  // Reached only by a value outside the cases above, which then counts as not in the catalogue.
  return false;
}

void CheckRows(const LevelRewardData& data, const ShopDatabase* catalogue,
               engine::ReadContext& ctx) {
  auto list = ctx.At("levelRewards");
  if (data.levelRewards.size() < 2) {
    ctx.Error("the reward table needs at least two reward levels");
    return;
  }
  for (std::size_t i = 0; i < data.levelRewards.size(); ++i) {
    const LevelRewardRow& row = data.levelRewards[i];
    auto entry = ctx.At(i);
    if (row.level < 1) {
      auto scope = ctx.At("level");
      ctx.Error("level " + std::to_string(row.level) + " is not a level number");
    } else if (i > 0 && row.level <= data.levelRewards[i - 1].level) {
      auto scope = ctx.At("level");
      ctx.Error(row.level == data.levelRewards[i - 1].level
                    ? "level " + std::to_string(row.level) + " is listed twice"
                    : "level " + std::to_string(row.level) + " comes after level " +
                          std::to_string(data.levelRewards[i - 1].level) +
                          " (levels are listed in ascending order)");
    }
    const Item& item = row.itemReward;
    auto item_scope = ctx.At("itemReward");
    // The null test must come before InCatalogue, which takes the catalogue by reference.
    if (item.id < 0 || (catalogue != nullptr && !InCatalogue(*catalogue, item))) {
      auto scope = ctx.At("id");
      ctx.Error("no " + KindName(item.type) + " with id " + std::to_string(item.id) +
                " in the shop catalogue");
    }
  }
}

}  // namespace

const LevelRewardRow* LevelRewardData::Find(std::int32_t level) const {
  for (const LevelRewardRow& row : levelRewards) {
    if (row.level == level) return &row;
  }
  return nullptr;
}

std::optional<LevelRewardStepValue> LevelRewardData::LevelRewardStep(
    std::int32_t currentLevel) const {
  if (levelRewards.empty() || currentLevel < 1) return std::nullopt;
  const std::size_t n = levelRewards.size();
  // No end condition is needed because the last row returns; that relies on the empty test above.
  for (std::size_t i = 0;; ++i) {
    const std::int32_t key = levelRewards[i].level;
    if (i + 1 >= n) return LevelRewardStepValue{-1, key, 0};
    // Levels 1 and 2 aim at the fixed level 2: level 1 gives {1, 0, 2} and level 2 gives {0, 0,
    // 2}.
    if (currentLevel < 3) return LevelRewardStepValue{2 - currentLevel, 0, 2};
    const std::int32_t next = levelRewards[i + 1].level;
    // The upper bound is inclusive. With rows 2 and 5, level 3 gives {2, 2, 5} and level 5 gives
    // {0, 2, 5}, while level 6 runs on to the last row and gives {-1, 5, 0}.
    if (isInsideStep(currentLevel, key, next)) {
      return LevelRewardStepValue{next - currentLevel, key, next};
    }
  }
}

RewardType LevelRewardData::GetNextRewardType(std::int32_t currentLevel) const {
  const auto step = LevelRewardStep(currentLevel);
  if (!step || (*step)[2] <= 0) return RewardType::None;
  // On a reward level the step still points at that level, so its own type is returned, not the
  // one after it.
  const LevelRewardRow* row = Find((*step)[2]);
  return row != nullptr ? row->itemReward.type : RewardType::None;
}

bool LevelRewardData::isClaimableReward(std::int32_t currentLevel) const {
  if (levelRewards.empty() || currentLevel < 1) return false;
  return Find(currentLevel) != nullptr;
}

LevelRewardDataLoadResult LevelRewardDataLoader::Parse(std::string_view text,
                                                       const std::string& source,
                                                       const ShopDatabase* catalogue) {
  LevelRewardDataLoadResult result;
  try {
    const std::optional<json> parsed = engine::ParseJsonDocument(text, source, result.errors);
    if (parsed) {
      engine::TypeRegistry registry;
      engine::FieldCodec<LevelRewardData>::Prepare(registry);
      engine::ReadContext ctx(registry, source);
      auto data = std::make_shared<LevelRewardData>();
      engine::FieldCodec<LevelRewardData>::Read(*parsed, *data, ctx);
      RequirePresentFields(*parsed, ctx);
      // Waits until the codec and the presence check found nothing; otherwise a missing level
      // would be reported a second time as level 0, its default.
      if (ctx.ok()) CheckRows(*data, catalogue, ctx);
      result.errors = ctx.TakeErrors();
      if (result.errors.empty()) result.data = std::move(data);
    }
  } catch (const std::exception& e) {
    result.errors.push_back({source, "", std::string("could not be read: ") + e.what()});
  }
  if (!result.ok()) {
    result.data.reset();
    engine::Log::Error("Level reward table not loaded: " + result.message());
  }
  return result;
}

LevelRewardDataLoadResult LevelRewardDataLoader::LoadFromAssets(
    const std::filesystem::path& assets_root, const ShopDatabase* catalogue,
    engine::ParsedTextCache* cache) {
  std::string why;
  std::string text;
  const auto file = engine::ResolveAssetPath(assets_root, LevelRewardData::kAssetPath, &why);
  if (!file || !engine::ReadTextFile(*file, &text, &why)) {
    LevelRewardDataLoadResult result;
    result.errors.push_back({(assets_root / LevelRewardData::kAssetPath).string(), "", why});
    engine::Log::Error("Level reward table not loaded: " + result.message());
    return result;
  }
  if (cache == nullptr) return Parse(text, file->string(), catalogue);
  LevelRewardDataLoadResult result;
  // On a miss the lambda fills result, errors included; on a hit it does not run and errors stay
  // empty. The catalogue is part of the match because the same text can pass against one catalogue
  // and fail against another.
  result.data = cache->Get<LevelRewardData>(
      file->string(), text,
      [&] {
        result = Parse(text, file->string(), catalogue);
        return result.data;
      },
      catalogue);
  return result;
}

}  // namespace inkway
