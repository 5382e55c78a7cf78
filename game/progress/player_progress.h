#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/settings_store.h"
#include "game/progress/stored_keys.h"

namespace inkway {

// The player's saved values, read and written through the keys of stored_keys.h. Holds no
// state of its own: every read goes to the store, so a write made elsewhere shows at once.
class PlayerProgress {
 public:
  explicit PlayerProgress(engine::SettingsStore& store) : store_(store) {}

  std::int32_t Get(StoredInt key) const { return store_.GetInt(key.key, 0); }
  void Set(StoredInt key, std::int32_t value) { store_.SetInt(key.key, value); }
  std::string Get(StoredText key) const { return store_.GetString(key.key, key.initial); }
  void Set(StoredText key, std::string_view value) { store_.SetString(key.key, value); }
  bool Has(StoredInt key) const { return store_.HasKey(key.key); }
  bool Has(StoredText key) const { return store_.HasKey(key.key); }

  // Writes the initial value of an absent key; a present key keeps whatever it holds.
  void EnsureInitial(StoredInt key);
  void EnsureInitial(StoredText key);
  // A stored switch (sound, vibration): any value but 0 reads as on. An absent one is stored on
  // (its initial value) first.
  bool GetSwitch(StoredInt key);
  void SetSwitch(StoredInt key, bool on) { Set(key, on ? 1 : 0); }

  // The first start's defaults, once per launch before any level is built. A missing "level"
  // starts both level keys at 1; a stored level without "playedLevel" has not been started, so
  // "playedLevel" becomes one below it. Keys that exist are never overwritten.
  void CheckPlayerPref();

  engine::SettingsStore& store() const { return store_; }

 private:
  engine::SettingsStore& store_;
};

}  // namespace inkway
