/*
 * Guards one in-memory table of typed values with a mutex held for the whole table access, so a
 * single call is atomic but a read followed by a write is not. The table itself decides the
 * fallback: a getter passes its default down and gets it back when the key is absent or holds
 * another kind.
 */
#include "engine/storage/memory_settings_store.h"

namespace engine {

std::int32_t MemorySettingsStore::GetInt(std::string_view key, std::int32_t default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetInt(key, default_value);
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(mutex_);
  values_.Set(key, value);
}

float MemorySettingsStore::GetFloat(std::string_view key, float default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetFloat(key, default_value);
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
  // The NaN check needs no shared state, so it runs before the lock and its warning is logged
  // outside it.
  if (!AcceptFloatSetting(key, value)) return;
  std::lock_guard lock(mutex_);
  values_.Set(key, value);
}

std::string MemorySettingsStore::GetString(std::string_view key,
                                           std::string_view default_value) const {
  std::lock_guard lock(mutex_);
  return values_.GetString(key, default_value);
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  values_.Set(key, std::string(value));
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.Has(key);
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  values_.Erase(key);
}

void MemorySettingsStore::DeleteAll() {
  std::lock_guard lock(mutex_);
  values_.Clear();
}

}  // namespace engine
