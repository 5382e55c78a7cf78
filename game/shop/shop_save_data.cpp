/*
 * Keeps the shop's progress in the settings store: owned ids as one text per kind, the applied id
 * as a number, a watched-ad count per item, and the coin balance. KeysOf maps a kind to its keys,
 * and the reads and writes for that kind go through them, so the three kinds share one set of
 * code. CheckSavedDataShop fills in absent values and replaces those of the wrong type, which the
 * plain getters would otherwise answer with a default. Ids that come as text are parsed before
 * anything is written under them.
 */
#include "game/shop/shop_save_data.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/game_services.h"
#include "game/shop/owned_id_list.h"

namespace inkway {
namespace {

// The store answers a getter of the wrong kind (or a missing key) with the caller's default,
// so a value is of the asked kind unless two different defaults both come back unchanged.
std::optional<std::int32_t> IntHeld(const engine::SettingsStore& store, std::string_view key) {
  // The two extremes serve as probe defaults. A missing key answers lo and then hi, so the result
  // is empty; a stored lo answers lo both times and is returned as a real value.
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  const std::int32_t a = store.GetInt(key, lo);
  if (a != lo) return a;
  return store.GetInt(key, hi) == lo ? std::optional<std::int32_t>(lo) : std::nullopt;
}

// The same two-probe test for texts: a stored "\x01" equals the first default, but the second
// probe still returns it, which proves that it is held.
std::optional<std::string> TextHeld(const engine::SettingsStore& store, std::string_view key) {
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
    // No shop kind belongs to this type, so a claim of it ends without writing anything.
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
  // A kind without an entry falls back to the first one, so the returned reference is valid for
  // any input.
  return kShopKindKeys[0];
}

bool ShopOwnership::IsOwned(std::int32_t id) const {
  return std::find(ownedList.begin(), ownedList.end(), id) != ownedList.end();
}

// Wraps the engine's own store, so objects made by separate calls read and write the same values.
ShopSaveData ShopSaveData::From(const engine::Engine& engine) {
  return ShopSaveData(Services(engine).store);
}

// Brings both values of each kind to the right type: an absent key gets its initial value, a
// present one goes to its repair. Values of the right type are left as they are, so it can run
// again without losing progress.
void ShopSaveData::CheckSavedDataShop() {
  for (const ShopKindKeys& keys : kShopKindKeys) {
    if (!progress_.Has(keys.purchased)) {
      progress_.Set(keys.purchased, keys.purchased.initial);
    } else {
      RepairOwnedList(keys);
    }
    if (!progress_.Has(keys.current)) {
      progress_.Set(keys.current, keys.current.initial);
    } else {
      RepairCurrentID(keys);
    }
  }
}

void ShopSaveData::RepairOwnedList(const ShopKindKeys& keys) {
  const engine::SettingsStore& store = progress_.store();
  // Tests only that a text is held; what the text says is left to OwnedIdList::Parse.
  if (TextHeld(store, keys.purchased.key)) return;
  // Not a text: keep an id it may still hold rather than drop it.
  std::string repaired(keys.purchased.initial);
  // A number 5 stored under this key becomes the initial list with 5 appended; a 0 adds nothing to
  // the initial list.
  if (const auto id = IntHeld(store, keys.purchased.key); id && *id != 0) {
    repaired = OwnedIdList::Append(repaired, *id);
  }
  engine::Log::Warning("Stored owned-id list " + std::string(keys.purchased.key) +
                       " is not a text; reset to \"" + repaired + "\"");
  progress_.Set(keys.purchased, repaired);
}

// A number stays untouched even if no catalogue item has it, since no catalogue is at hand here. A
// text that parses as an id, such as "4", is kept as the number 4; anything else falls back to the
// initial id.
void ShopSaveData::RepairCurrentID(const ShopKindKeys& keys) {
  const engine::SettingsStore& store = progress_.store();
  if (IntHeld(store, keys.current.key)) return;
  std::int32_t id = keys.current.initial;
  if (const auto text = TextHeld(store, keys.current.key)) {
    id = OwnedIdList::ParseId(*text).value_or(keys.current.initial);
  }
  engine::Log::Warning("Stored " + std::string(keys.current.key) + " is not a number; reset to " +
                       std::to_string(id));
  progress_.Set(keys.current, id);
}

std::vector<std::int32_t> ShopSaveData::GetOwnedIDs(ShopState kind) const {
  const ShopKindKeys& keys = KeysOf(kind);
  return OwnedIdList::Parse(progress_.Get(keys.purchased), keys.purchased.key);
}

// Splits the ids 0 to count - 1 by ownership: with count 4 and owned ids 0 and 2, fullList is 0,
// 1, 2, 3 and notOwnedList is 1, 3. ownedList is not cut to count, so a stored id 9 would stay in
// it without being in fullList.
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
  return progress_.Get(KeysOf(kind).current);
}

void ShopSaveData::SetCurrentID(ShopState kind, std::int32_t id) {
  progress_.Set(KeysOf(kind).current, id);
}

// Adds to the owned list and leaves the applied id alone. A text that is not an id changes nothing
// and returns false.
bool ShopSaveData::SavePurchaseData(ShopState tab, std::string_view id) {
  const auto parsed = OwnedIdList::ParseId(id);
  const ShopKindKeys& keys = KeysOf(tab);
  if (!parsed) {
    engine::Log::Warning("Purchase not saved: '" + std::string(id) + "' is not an item id (" +
                         std::string(keys.purchased.key) + ")");
    return false;
  }
  progress_.Set(keys.purchased, OwnedIdList::Append(progress_.Get(keys.purchased), *parsed));
  return true;
}

bool ShopSaveData::PurchaseItem(ShopState tab, std::string_view id, std::int32_t price) {
  // A negative price would pass the balance test below and add coins, so it is refused first.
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
  // Price is between 0 and the balance here, so the new balance cannot go below zero: 300 coins
  // less a price of 300 leaves 0. The parse above has already succeeded, so the save that follows
  // does not refuse the id after the coins are spent.
  progress_.Set(stored::kCoin, balance - price);
  return SavePurchaseData(tab, id);
}

// Unlike a purchase, this also makes the item the applied one and touches no coins. The returned
// kind tells the caller which list changed; it is empty when nothing was written.
std::optional<ShopState> ShopSaveData::SaveClaimItemData(RewardType type, std::int32_t id) {
  const std::optional<ShopState> kind = KindOf(type);
  if (!kind) return std::nullopt;
  const ShopKindKeys& keys = KeysOf(*kind);
  progress_.Set(keys.purchased, OwnedIdList::Append(progress_.Get(keys.purchased), id));
  progress_.Set(keys.current, id);
  return kind;
}

std::optional<std::string> ShopSaveData::AdsKey(ShopState tab, std::string_view id) const {
  const auto parsed = OwnedIdList::ParseId(id);
  if (!parsed) return std::nullopt;
  // The key is built from the parsed number, not from the text given, so any two spellings that
  // parse to one id share one counter.
  return std::string(KeysOf(tab).adsPrefix) + std::to_string(*parsed);
}

std::int32_t ShopSaveData::GetWatchedAdsData(ShopState tab, std::string_view id) const {
  const auto key = AdsKey(tab, id);
  // An id that does not parse reads as no ads watched, without a warning; the save below logs one.
  return key ? progress_.Get(StoredInt{*key}) : 0;
}

void ShopSaveData::SavePurchaseAdsData(ShopState tab, std::string_view id, std::int32_t adsCount) {
  const auto key = AdsKey(tab, id);
  if (!key) {
    engine::Log::Warning("Watched ads not saved: '" + std::string(id) + "' is not an item id");
    return;
  }
  // Stores the count as given, replacing the old one; the caller does the adding, as
  // ShopPanel::OnItemRewarded does with its + 1.
  progress_.Set(StoredInt{*key}, adsCount);
}

std::int32_t ShopSaveData::coins() const {
  return progress_.Get(stored::kCoin);
}

}  // namespace inkway
