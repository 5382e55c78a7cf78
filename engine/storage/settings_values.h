#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;

// The kind names a value is stored under ("int", "float", "string").
std::string_view SettingKindName(const SettingValue& value);

// The typed values of a settings store, without locking or persistence. Getters of the wrong
// kind return the default.
class SettingsValues {
 public:
  std::int32_t GetInt(std::string_view key, std::int32_t default_value) const;
  float GetFloat(std::string_view key, float default_value) const;
  std::string GetString(std::string_view key, std::string_view default_value) const;

  bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
  const SettingValue* Find(std::string_view key) const;
  void Set(std::string_view key, SettingValue value);
  bool Erase(std::string_view key);
  void Clear() { values_.clear(); }

  const std::map<std::string, SettingValue, std::less<>>& All() const { return values_; }

 private:
  std::map<std::string, SettingValue, std::less<>> values_;
};

// Refuses a NaN float with a warning naming the key; true when the value may be set.
bool AcceptFloatSetting(std::string_view key, float value);

// A key made safe for one log line: control characters escaped, long keys shortened.
std::string KeyForLog(std::string_view key);

}  // namespace engine
