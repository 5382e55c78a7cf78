/*
 * Serves typed settings from memory under one mutex and reports each change to a derived store
 * through hooks. The typed setters end in SetValue, which takes the lock, so they must not hold it
 * themselves. The mutex is not recursive: a hook that called a public method here would deadlock,
 * so hooks read through values().
 */
#include "engine/storage/cached_settings_store.h"

#include <utility>

namespace engine {

void CachedSettingsStore::SetValue(std::string_view key, SettingValue value) {
  std::lock_guard lock(mutex_);
  values_.Set(key, std::move(value));
  KeyChanged(key);
}

std::int32_t CachedSettingsStore::GetInt(std::string_view key, std::int32_t default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetInt(key, default_value);
}

void CachedSettingsStore::SetInt(std::string_view key, std::int32_t value) {
  SetValue(key, value);
}

float CachedSettingsStore::GetFloat(std::string_view key, float default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetFloat(key, default_value);
}

void CachedSettingsStore::SetFloat(std::string_view key, float value) {
  // A refused value leaves the earlier one in place and calls no hook.
  if (AcceptFloatSetting(key, value)) SetValue(key, value);
}

std::string CachedSettingsStore::GetString(std::string_view key,
                                           std::string_view default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetString(key, default_value);
}

void CachedSettingsStore::SetString(std::string_view key, std::string_view value) {
  SetValue(key, std::string(value));
}

bool CachedSettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.Has(key);
}

void CachedSettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  values_.Erase(key);
  // Called even when the key was absent.
  KeyChanged(key);
}

void CachedSettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  // The names must be gathered before Clear, which loses them.
  KeySet had;
  for (const auto& [key, value] : values_.All()) had.insert(key);
  values_.Clear();
  AllDeleted(std::move(had));
}

SettingsValues CachedSettingsStore::Snapshot() const {
  std::lock_guard lock(mutex_);
  return values_;
}

void CachedSettingsStore::Restore(SettingsValues values, std::span<const std::string_view> kept) {
  std::lock_guard lock(mutex_);
  // With a=1, b=2 in memory, incoming b=3, c=4 and `a` kept, the result is a=1, b=3, c=4.
  for (const std::string_view key : kept) {
    if (const SettingValue* current = values_.Find(key)) {
      values.Set(key, *current);
    } else {
      values.Erase(key);
    }
  }
  KeySet had;
  for (const auto& [key, value] : values_.All()) had.insert(had.end(), key);
  values_ = std::move(values);
  // values_ already holds the new settings here, so the hook cannot take it to be empty.
  AllDeleted(std::move(had));
  for (const auto& [key, value] : values_.All()) KeyChanged(key);
}

void CachedSettingsStore::Save() {
  std::lock_guard lock(mutex_);
  SaveLocked();
}

}  // namespace engine
