#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/storage/settings_store.h"
#include "game/shop/shop_database.h"

namespace inkway {

// What the world reads from the applied selection when it builds a level. A stored id outside
// the catalogue (a shrunk catalogue, a damaged store) logs a warning and falls back to item 0
// so a level always gets a car.

// The catalogue entry of the stored "current_car"; null only for a catalogue without cars.
const CarData* CurrentCarData(const ShopDatabase& db, const engine::SettingsStore& store);
// The template a spawn point places for the applied car: `carRevertedPrefab` when the spawn
// faces REVERTED, else `carPrefab`. Empty when the catalogue has no cars.
engine::AssetRef CurrentCarTemplate(const ShopDatabase& db, const engine::SettingsStore& store,
                                    bool reverted);
// The entry of the stored "current_smoke"; null only for a catalogue without trails. Its
// `smokePrefab` may be empty: then the car runs without a trail.
const SmokeData* CurrentSmokeData(const ShopDatabase& db, const engine::SettingsStore& store);
// The bought background to draw over the level's own, from the stored "current_bg"; null for
// background 0 (the level's own).
const BackgroundData* AppliedBackgroundData(const ShopDatabase& db,
                                            const engine::SettingsStore& store);

}  // namespace inkway
