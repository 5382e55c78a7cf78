#pragma once

#include <mutex>

#include "engine/storage/settings_store.h"
#include "engine/storage/settings_values.h"

namespace engine {

// Keeps settings in memory only: for tests, and for a session whose data dir cannot be written.
class MemorySettingsStore final : public SettingsStore {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t default_value = 0) const override;
  void SetInt(std::string_view key, std::int32_t value) override;
  float GetFloat(std::string_view key, float default_value = 0.f) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view default_value = "") const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  void Save() override {}

 private:
  mutable std::mutex mutex_;
  SettingsValues values_;
};

}  // namespace engine
