#pragma once

#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/storage/settings_store.h"
#include "engine/storage/settings_values.h"

namespace engine {

// The front end every settings store shares: typed values in memory behind one lock, so reads
// never wait on a disk, and NaN floats refused. A store that keeps the values somewhere
// overrides the hooks, which run under the lock after memory has changed.
class CachedSettingsStore : public SettingsStore {
 public:
  explicit CachedSettingsStore(SettingsValues values = {}) : values_(std::move(values)) {}

  std::int32_t GetInt(std::string_view key, std::int32_t default_value = 0) const final;
  void SetInt(std::string_view key, std::int32_t value) final;
  float GetFloat(std::string_view key, float default_value = 0.f) const final;
  void SetFloat(std::string_view key, float value) final;
  std::string GetString(std::string_view key, std::string_view default_value = "") const final;
  void SetString(std::string_view key, std::string_view value) final;
  bool HasKey(std::string_view key) const final;
  void DeleteKey(std::string_view key) final;
  void DeleteAll() final;
  void Save() final;
  // Every value as it stands, taken under the lock (other threads may be writing).
  SettingsValues Snapshot() const;
  // Every value becomes what `values` holds, in one step under the lock, except the keys in
  // `kept`, which stay as they stand (set or absent): no other thread's write to them can fall
  // between a read and the replace. A store that keeps its values sees every key deleted and
  // the new ones set.
  void Restore(SettingsValues values, std::span<const std::string_view> kept);

 protected:
  using KeySet = std::set<std::string, std::less<>>;

  // `key` was set or deleted.
  virtual void KeyChanged(std::string_view /*key*/) {}
  // Every key was deleted; `had` names the keys there were.
  // A sink: the SQLite store keeps the set's nodes when the delete fails.
  virtual void AllDeleted(KeySet /*had*/) {}  // NOLINT(performance-unnecessary-value-param)
  virtual void SaveLocked() {}

  const SettingsValues& values() const { return values_; }

 private:
  void SetValue(std::string_view key, SettingValue value);

  mutable std::mutex mutex_;
  SettingsValues values_;
};

}  // namespace engine
