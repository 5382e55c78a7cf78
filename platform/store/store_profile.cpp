/*
 * Turns the store profile file into a StoreProfile, starting from the defaults and overwriting
 * only the fields that are present with the right type. LoadStoreProfile checks the file and
 * passes its text to ParseStoreProfile, which sends each known section to ReadSection. A bad field
 * is logged and the remaining ones are still read.
 */
#include "platform/store/store_profile.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/json_nesting.h"
#include "engine/core/log.h"

namespace platform {
namespace {

// 65536 bytes; a file of exactly this size is still read.
constexpr std::uintmax_t kMaxProfileBytes = std::uintmax_t{64} * 1024;

// Walks the keys found in the section rather than the expected ones, so a misspelt name is
// reported and a missing one keeps its default. Values are written straight through the target
// pointers. A null version pointer means the section has no such field, and "version" is then
// reported as unknown.
void ReadSection(const nlohmann::json& section, const std::string& name,
                 std::initializer_list<std::pair<const char*, bool*>> flags, std::string* version) {
  if (!section.is_object()) {
    engine::Log::Warning(std::string(kStoreProfileFileName) + ": /" + name +
                         " is not an object; ignored");
    return;
  }
  for (const auto& [key, value] : section.items()) {
    const std::string path = "/" + name + "/" + key;
    bool known = false;
    for (const auto& [flag_name, target] : flags) {
      if (key != flag_name) continue;
      known = true;
      if (value.is_boolean()) {
        *target = value.get<bool>();
      } else {
        engine::Log::Warning(std::string(kStoreProfileFileName) + ": " + path +
                             " is not a boolean; ignored");
      }
    }
    if (!known && version != nullptr && key == "version") {
      known = true;
      if (value.is_string()) {
        *version = value.get<std::string>();
      } else {
        engine::Log::Warning(std::string(kStoreProfileFileName) + ": " + path +
                             " is not a string; ignored");
      }
    }
    if (!known) {
      engine::Log::Warning(std::string(kStoreProfileFileName) + ": unknown field " + path);
    }
  }
}

}  // namespace

StoreProfile ParseStoreProfile(std::string_view text) {
  StoreProfile profile;
  // Text rejected for its nesting is never parsed. It becomes the same discarded value that a
  // failed parse gives with exceptions off, so one test below covers both cases.
  const nlohmann::json doc = engine::JsonNestingError(text)
                                 ? nlohmann::json(nlohmann::json::value_t::discarded)
                                 : nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warning(std::string(kStoreProfileFileName) +
                         " is not a JSON object; the store keeps its default behaviour");
    return profile;
  }
  for (const auto& [key, value] : doc.items()) {
    if (key == "update") {
      ReadSection(value, key,
                  {{"available", &profile.update_available},
                   {"request_fails", &profile.update_request_fails},
                   {"update_fails", &profile.update_fails}},
                  &profile.update_version);
    } else if (key == "review") {
      ReadSection(value, key,
                  {{"request_fails", &profile.review_request_fails},
                   {"launch_fails", &profile.review_launch_fails}},
                  nullptr);
    } else {
      engine::Log::Warning(std::string(kStoreProfileFileName) + ": unknown field /" + key);
    }
  }
  return profile;
}

StoreProfile LoadStoreProfile(const std::filesystem::path& data_dir) {
  if (data_dir.empty()) return {};
  const std::filesystem::path file = data_dir / kStoreProfileFileName;
  std::error_code ec;
  // An absent file is a normal case and gives the defaults without a warning. The error_code
  // overloads keep file system errors from throwing.
  if (!std::filesystem::exists(file, ec)) return {};
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxProfileBytes) {
    engine::Log::Warning(file.string() + " cannot be read; the store keeps its default behaviour");
    return {};
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return ParseStoreProfile(text.str());
}

}  // namespace platform
