#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/settings_store.h"
#include "game/progress/player_progress.h"
#include "game/shop/reward_type.h"
#include "game/shop/shop_database.h"
#include "game/shop/shop_state.h"

namespace engine {
class Engine;
}

namespace inkway {

// The stored-settings keys of one kind of shop item.
struct ShopKindKeys {
  ShopState kind;
  StoredText purchased;        // owned-id list, "0" by default
  StoredInt current;           // applied id, 0 by default
  std::string_view adsPrefix;  // + id: rewarded ads watched for that item
};

inline constexpr ShopKindKeys kShopKindKeys[] = {
    {ShopState::CAR, stored::kPurchasedCar, stored::kCurrentCar, stored::kAdsCarPrefix},
    {ShopState::SMOKE, stored::kPurchasedSmoke, stored::kCurrentSmoke, stored::kAdsSmokePrefix},
    {ShopState::BACKGROUND, stored::kPurchasedBackground, stored::kCurrentBackground,
     stored::kAdsBackgroundPrefix},
};
// The keys of `kind`; an out-of-range value gets the car keys.
const ShopKindKeys& KeysOf(ShopState kind);

// What a kind's panel shows, rebuilt from the stored settings on every read.
struct ShopOwnership {
  std::vector<std::int32_t> fullList;      // 0 .. count - 1
  std::vector<std::int32_t> ownedList;     // in stored order, duplicates kept
  std::vector<std::int32_t> notOwnedList;  // ascending, each id once
  std::int32_t currentID = 0;              // the applied id of the kind

  bool IsOwned(std::int32_t id) const;
};

// The player's purchases, selections and watched-ad counters in the stored settings. Holds no
// state of its own, so any number may be made over the same store. ShopController's
// stored-ownership operations delegate here and then refresh the screens they name.
class ShopSaveData {
 public:
  explicit ShopSaveData(engine::SettingsStore& store) : progress_(store) {}
  // Over the game's stored settings.
  static ShopSaveData From(const engine::Engine& engine);

  // Writes the default of each of the six ownership and selection keys that is missing
  // (owned lists "0", applied ids 0); present keys are left alone. A key holding a value of
  // the wrong kind is rewritten with what can still be read from it.
  void CheckSavedDataShop();

  // The parsed owned-id list of `kind` (the default "0" when missing).
  std::vector<std::int32_t> GetOwnedIDs(ShopState kind) const;
  // The three lists of a kind whose catalogue list has `count` entries, with its applied id.
  ShopOwnership GetPurchased(ShopState kind, int count) const;
  ShopOwnership GetPurchasedCar(const ShopDatabase& db) const;
  ShopOwnership GetPurchasedSmoke(const ShopDatabase& db) const;
  ShopOwnership GetPurchasedBG(const ShopDatabase& db) const;

  std::int32_t GetCurrentID(ShopState kind) const;
  void SetCurrentID(ShopState kind, std::int32_t id);

  // Appends `id` (decimal) to the owned-id list of `tab`; the applied item is unchanged. An id
  // that is not a decimal integer is refused with a warning and nothing is written.
  bool SavePurchaseData(ShopState tab, std::string_view id);
  // With at least `price` coins stored: spends them and records `id` as SavePurchaseData
  // does, returning true; the caller then refreshes the tab and plays "WinSound". Too few
  // coins: false, nothing changes and nothing is logged.
  bool PurchaseItem(ShopState tab, std::string_view id, std::int32_t price);
  // Grants an item whatever the tab and applies it. Returns the kind whose panel must be
  // rebuilt; none for RewardType::None.
  std::optional<ShopState> SaveClaimItemData(RewardType type, std::int32_t id);

  // Rewarded ads watched for item `id` under the kind of `tab` ("p_ads_car_3"); 0 when never.
  std::int32_t GetWatchedAdsData(ShopState tab, std::string_view id) const;
  void SavePurchaseAdsData(ShopState tab, std::string_view id, std::int32_t adsCount);

  std::int32_t coins() const;

 private:
  void RepairOwnedList(const ShopKindKeys& keys);
  void RepairCurrentID(const ShopKindKeys& keys);
  std::optional<std::string> AdsKey(ShopState tab, std::string_view id) const;

  PlayerProgress progress_;
};

}  // namespace inkway
