#include "game/shop/shop_save_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shop/owned_id_list.h"

namespace inkway {
namespace {

constexpr const char* kDefaultOwnedList = "0";

// The store answers a getter of the wrong kind (or a missing key) with the caller's default,
// so a value is of the asked kind unless two different defaults both come back unchanged.
std::optional<std::int32_t> StoredInt(const engine::SettingsStore& store, std::string_view key) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  const std::int32_t a = store.GetInt(key, lo);
  if (a != lo) return a;
  return store.GetInt(key, hi) == lo ? std::optional<std::int32_t>(lo) : std::nullopt;
}

std::optional<std::string> StoredString(const engine::SettingsStore& store, std::string_view key) {
  const std::string a = store.GetString(key, "\x01");
  if (a != "\x01") return a;
  return store.GetString(key, "\x02") == "\x01" ? std::optional<std::string>(a) : std::nullopt;
}

std::optional<ShopState> KindOf(RewardType type) {
  switch (type) {
    case RewardType::Car:
      return ShopState::CAR;
    case RewardType::Background:
      return ShopState::BACKGROUND;
    case RewardType::Trail:
      return ShopState::SMOKE;
    case RewardType::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

const ShopKindKeys& KeysOf(ShopState kind) {
  for (const ShopKindKeys& keys : kShopKindKeys) {
    if (keys.kind == kind) return keys;
  }
  return kShopKindKeys[0];
}

bool ShopOwnership::IsOwned(std::int32_t id) const {
  return std::find(ownedList.begin(), ownedList.end(), id) != ownedList.end();
}

std::optional<ShopSaveData> ShopSaveData::From(const engine::Engine& engine) {
  engine::SettingsStore* store = engine.service<engine::SettingsStore>();
  if (store == nullptr) {
    engine::Log::Error("Shop data unavailable: the engine has no stored settings");
    return std::nullopt;
  }
  return ShopSaveData(*store);
}

void ShopSaveData::CheckSavedDataShop() {
  for (const ShopKindKeys& keys : kShopKindKeys) {
    if (!store_.HasKey(keys.purchased)) {
      store_.SetString(keys.purchased, kDefaultOwnedList);
    } else {
      RepairOwnedList(keys);
    }
    if (!store_.HasKey(keys.current)) {
      store_.SetInt(keys.current, 0);
    } else {
      RepairCurrentID(keys);
    }
  }
}

void ShopSaveData::RepairOwnedList(const ShopKindKeys& keys) {
  if (StoredString(store_, keys.purchased)) return;
  // Not a text: keep an id it may still hold rather than drop it.
  std::string repaired = kDefaultOwnedList;
  if (const auto id = StoredInt(store_, keys.purchased); id && *id != 0) {
    repaired = OwnedIdList::Append(repaired, *id);
  }
  engine::Log::Warning(std::string("Stored owned-id list ") + keys.purchased +
                       " is not a text; reset to \"" + repaired + "\"");
  store_.SetString(keys.purchased, repaired);
}

void ShopSaveData::RepairCurrentID(const ShopKindKeys& keys) {
  if (StoredInt(store_, keys.current)) return;
  std::int32_t id = 0;
  if (const auto text = StoredString(store_, keys.current)) {
    id = OwnedIdList::ParseId(*text).value_or(0);
  }
  engine::Log::Warning(std::string("Stored ") + keys.current + " is not a number; reset to " +
                       std::to_string(id));
  store_.SetInt(keys.current, id);
}

std::vector<std::int32_t> ShopSaveData::GetOwnedIDs(ShopState kind) const {
  const ShopKindKeys& keys = KeysOf(kind);
  return OwnedIdList::Parse(store_.GetString(keys.purchased, kDefaultOwnedList), keys.purchased);
}

ShopOwnership ShopSaveData::GetPurchased(ShopState kind, int count) const {
  ShopOwnership lists;
  lists.ownedList = GetOwnedIDs(kind);
  for (std::int32_t id = 0; id < count; ++id) {
    lists.fullList.push_back(id);
    if (!lists.IsOwned(id)) lists.notOwnedList.push_back(id);
  }
  lists.currentID = GetCurrentID(kind);
  return lists;
}

ShopOwnership ShopSaveData::GetPurchasedCar(const ShopDatabase& db) const {
  return GetPurchased(ShopState::CAR, static_cast<int>(db.carDatas.size()));
}

ShopOwnership ShopSaveData::GetPurchasedSmoke(const ShopDatabase& db) const {
  return GetPurchased(ShopState::SMOKE, static_cast<int>(db.smokeDatas.size()));
}

ShopOwnership ShopSaveData::GetPurchasedBG(const ShopDatabase& db) const {
  return GetPurchased(ShopState::BACKGROUND, static_cast<int>(db.backgroundDatas.size()));
}

std::int32_t ShopSaveData::GetCurrentID(ShopState kind) const {
  return store_.GetInt(KeysOf(kind).current, 0);
}

void ShopSaveData::SetCurrentID(ShopState kind, std::int32_t id) {
  store_.SetInt(KeysOf(kind).current, id);
}

bool ShopSaveData::SavePurchaseData(ShopState tab, std::string_view id) {
  const auto parsed = OwnedIdList::ParseId(id);
  const ShopKindKeys& keys = KeysOf(tab);
  if (!parsed) {
    engine::Log::Warning("Purchase not saved: '" + std::string(id) + "' is not an item id (" +
                         keys.purchased + ")");
    return false;
  }
  const std::string stored = store_.GetString(keys.purchased, kDefaultOwnedList);
  store_.SetString(keys.purchased, OwnedIdList::Append(stored, *parsed));
  return true;
}

bool ShopSaveData::PurchaseItem(ShopState tab, std::string_view id, std::int32_t price) {
  if (price < 0) {
    engine::Log::Warning("Purchase refused: negative price " + std::to_string(price));
    return false;
  }
  const std::int32_t balance = coins();
  if (balance < price) return false;
  // The id is checked before any coin is spent, so a bad id never costs the player.
  if (!OwnedIdList::ParseId(id)) {
    engine::Log::Warning("Purchase refused: '" + std::string(id) + "' is not an item id");
    return false;
  }
  store_.SetInt(kCoinKey, balance - price);
  return SavePurchaseData(tab, id);
}

std::optional<ShopState> ShopSaveData::SaveClaimItemData(RewardType type, std::int32_t id) {
  const std::optional<ShopState> kind = KindOf(type);
  if (!kind) return std::nullopt;
  const ShopKindKeys& keys = KeysOf(*kind);
  const std::string stored = store_.GetString(keys.purchased, kDefaultOwnedList);
  store_.SetString(keys.purchased, OwnedIdList::Append(stored, id));
  store_.SetInt(keys.current, id);
  return kind;
}

std::optional<std::string> ShopSaveData::AdsKey(ShopState tab, std::string_view id) const {
  const auto parsed = OwnedIdList::ParseId(id);
  if (!parsed) return std::nullopt;
  return KeysOf(tab).adsPrefix + std::to_string(*parsed);
}

std::int32_t ShopSaveData::GetWatchedAdsData(ShopState tab, std::string_view id) const {
  const auto key = AdsKey(tab, id);
  return key ? store_.GetInt(*key, 0) : 0;
}

void ShopSaveData::SavePurchaseAdsData(ShopState tab, std::string_view id, std::int32_t adsCount) {
  const auto key = AdsKey(tab, id);
  if (!key) {
    engine::Log::Warning("Watched ads not saved: '" + std::string(id) + "' is not an item id");
    return;
  }
  store_.SetInt(*key, adsCount);
}

std::int32_t ShopSaveData::coins() const {
  return store_.GetInt(kCoinKey, 0);
}

}  // namespace inkway
