/*
 * Turns the applied ids in the stored settings into catalogue entries for the code that builds a
 * level. Cars and smoke trails share one lookup that falls back to item 0, while backgrounds have
 * their own, where null means the level keeps its own picture. The functions only read the store,
 * so a bad id stays there and is reported again on the next lookup.
 */
#include "game/shop/shop_selection.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/shop/shop_save_data.h"

namespace inkway {
namespace {

// With five entries, a stored 4 gives `list[4]`, while 5 or -1 logs the warning and gives
// `list[0]`. The result points into the catalogue's own vector, so it must not outlive that vector
// or a change to it.
template <class T>
const T* EntryOrFirst(const std::vector<T>& list, StoredInt key, const char* what,
                      const engine::SettingsStore& store) {
  if (list.empty()) return nullptr;
  const std::int32_t id = store.GetInt(key.key, 0);
  if (id >= 0 && static_cast<std::size_t>(id) < list.size()) {
    return &list[static_cast<std::size_t>(id)];
  }
  engine::Log::Warning("Stored " + std::string(key.key) + " " + std::to_string(id) +
                       " is not in the catalogue (" + std::to_string(list.size()) + " " + what +
                       "); using item 0");
  return &list.front();
}

}  // namespace

const CarData* CurrentCarData(const ShopDatabase& db, const engine::SettingsStore& store) {
  return EntryOrFirst(db.carDatas, KeysOf(ShopState::CAR).current, "cars", store);
}

engine::AssetRef CurrentCarTemplate(const ShopDatabase& db, const engine::SettingsStore& store,
                                    bool reverted) {
  const CarData* car = CurrentCarData(db, store);
  if (car == nullptr) return {};
  return reverted ? car->carRevertedPrefab : car->carPrefab;
}

const SmokeData* CurrentSmokeData(const ShopDatabase& db, const engine::SettingsStore& store) {
  return EntryOrFirst(db.smokeDatas, KeysOf(ShopState::SMOKE).current, "smoke trails", store);
}

const BackgroundData* AppliedBackgroundData(const ShopDatabase& db,
                                            const engine::SettingsStore& store) {
  const StoredInt key = KeysOf(ShopState::BACKGROUND).current;
  const std::int32_t id = store.GetInt(key.key, 0);
  // Id 0 returns before the lookup because the catalogue can hold a real entry 0, which would
  // otherwise be drawn over the level's own background.
  if (id == 0) return nullptr;
  const BackgroundData* bg = db.getBackgroundData(id);
  if (bg == nullptr) {
    engine::Log::Warning("Stored " + std::string(key.key) + " " + std::to_string(id) +
                         " is not in the catalogue (" + std::to_string(db.backgroundDatas.size()) +
                         " backgrounds); using the level's own background");
  }
  return bg;
}

}  // namespace inkway
