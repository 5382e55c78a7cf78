/*
 * Holds settings in a map from key to a variant whose active alternative is the kind, so a key has
 * one kind at a time. The typed getters go through Find and then std::get_if, which turns both an
 * absent key and a wrong kind into the default. Nothing here locks, so callers that share a table
 * must serialize access.
 */
#include "engine/storage/settings_values.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"

namespace engine {

std::string_view SettingKindName(const SettingValue& value) {
  // The cases follow the order of alternatives in SettingValue, and the names must match the kinds
  // allowed by the CHECK in kSettingsTableSql.
  switch (value.index()) {
    case 0:
      return "int";
    case 1:
      return "float";
    default:
      return "string";
  }
}

// The pointer leads into the map: a later Set changes the value behind it, and Erase or Clear
// invalidates it.
const SettingValue* SettingsValues::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::int32_t SettingsValues::GetInt(std::string_view key, std::int32_t default_value) const {
  const SettingValue* value = Find(key);
  const auto* stored = value ? std::get_if<std::int32_t>(value) : nullptr;
  return stored ? *stored : default_value;
}

float SettingsValues::GetFloat(std::string_view key, float default_value) const {
  const SettingValue* value = Find(key);
  const auto* stored = value ? std::get_if<float>(value) : nullptr;
  return stored ? *stored : default_value;
}

std::string SettingsValues::GetString(std::string_view key, std::string_view default_value) const {
  const SettingValue* value = Find(key);
  const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
  return stored ? *stored : std::string(default_value);
}

void SettingsValues::Set(std::string_view key, SettingValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool SettingsValues::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

bool AcceptFloatSetting(std::string_view key, float value) {
  if (!std::isnan(value)) return true;
  Log::Warning("Stored setting '" + KeyForLog(key) +
               "' was not changed: NaN is not a storable float");
  return false;
}

std::string KeyForLog(std::string_view key) {
  constexpr std::size_t kMaxShown = 80;
  std::string out;
  for (std::size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    // Escaping the backslash and quote keeps the quoted key unambiguous. The limit counts key
    // bytes before escaping, so 80 newlines give 320 characters.
    if (c < 0x20 || c == 0x7f || c == '\\' || c == '\'') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (key.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace engine
