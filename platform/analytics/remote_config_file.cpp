/*
 * Turns a remote-config JSON file or text into a key-to-value map, and such a map back into text.
 * Reading a file first settles whether it exists, then loads it within a size cap and hands the
 * text to the same parser that cached text goes through. Failures come back as a status with a
 * reason.
 */
#include "platform/analytics/remote_config_file.h"

#include <optional>
#include <system_error>

#include "engine/core/outside_file.h"
#include "engine/prefab/json_document.h"

namespace platform {
namespace {

// Remote values are flat keys with small JSON values.
constexpr std::size_t kMaxRemoteConfigBytes = 1u << 20;
constexpr int kMaxRemoteNesting = 32;

}  // namespace

RemoteConfigFileRead ParseRemoteValues(const std::string& text) {
  RemoteConfigFileRead out;
  std::string why;
  std::optional<nlohmann::json> read = engine::ParseJsonText(text, &why, kMaxRemoteNesting);
  if (!read) {
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = "not valid JSON (" + why + ")";
    return out;
  }
  nlohmann::json& parsed = *read;
  if (!parsed.is_object()) {
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = std::string("a JSON ") + parsed.type_name() + " where an object of key -> value " +
                 "belongs";
    return out;
  }
  out.status = RemoteConfigFileRead::Status::kOk;
  // Values are copied with whatever JSON type they have, nested ones included; only the top level
  // is checked here. An empty object gives kOk with no values, which is distinct from kAbsent.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) out.values[it.key()] = it.value();
  return out;
}

RemoteConfigFileRead ReadRemoteConfigFile(const std::filesystem::path& file) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a dangling link counts as present and goes on to
  // the read instead of passing for an absent file.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {};
  std::string text;
  std::string why;
  if (!engine::ReadRegularFile(file, kMaxRemoteConfigBytes, &text, &why)) {
    RemoteConfigFileRead out;
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = "could not be read: " + why;
    return out;
  }
  return ParseRemoteValues(text);
}

std::string SerializeRemoteValues(const FetchedValues& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump();
}

}  // namespace platform
