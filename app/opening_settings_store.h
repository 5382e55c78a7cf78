#pragma once

#include <future>
#include <memory>
#include <mutex>

#include "engine/storage/settings_store.h"

namespace inkway {

// A settings store still opening on another thread (a fresh data dir creates and syncs its
// file): the first call waits for it, from whichever thread, and every call goes to it after.
// The window can show its first frame meanwhile.
class OpeningSettingsStore final : public engine::SettingsStore {
 public:
  explicit OpeningSettingsStore(std::future<std::unique_ptr<engine::SettingsStore>> opening)
      : opening_(std::move(opening)) {}

  std::int32_t GetInt(std::string_view key, std::int32_t default_value) const override {
    return store().GetInt(key, default_value);
  }
  void SetInt(std::string_view key, std::int32_t value) override { store().SetInt(key, value); }
  float GetFloat(std::string_view key, float default_value) const override {
    return store().GetFloat(key, default_value);
  }
  void SetFloat(std::string_view key, float value) override { store().SetFloat(key, value); }
  std::string GetString(std::string_view key, std::string_view default_value) const override {
    return store().GetString(key, default_value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    store().SetString(key, value);
  }
  bool HasKey(std::string_view key) const override { return store().HasKey(key); }
  void DeleteKey(std::string_view key) override { store().DeleteKey(key); }
  void DeleteAll() override { store().DeleteAll(); }
  void Save() override { store().Save(); }

 private:
  engine::SettingsStore& store() const {
    std::call_once(opened_, [this] { store_ = opening_.get(); });
    return *store_;
  }

  mutable std::future<std::unique_ptr<engine::SettingsStore>> opening_;
  mutable std::once_flag opened_;
  mutable std::unique_ptr<engine::SettingsStore> store_;
};

}  // namespace inkway
