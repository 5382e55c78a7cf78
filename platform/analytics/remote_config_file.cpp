#include "platform/analytics/remote_config_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {

RemoteConfigFileRead ParseRemoteValues(const std::string& text) {
  RemoteConfigFileRead out;
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = "not valid JSON";
    return out;
  }
  if (!parsed.is_object()) {
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = std::string("a JSON ") + parsed.type_name() + " where an object of key -> value " +
                 "belongs";
    return out;
  }
  out.status = RemoteConfigFileRead::Status::kOk;
  for (auto it = parsed.begin(); it != parsed.end(); ++it) out.values[it.key()] = it.value();
  return out;
}

RemoteConfigFileRead ReadRemoteConfigFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    RemoteConfigFileRead out;
    out.status = RemoteConfigFileRead::Status::kInvalid;
    out.reason = "could not be read";
    return out;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseRemoteValues(text);
}

std::string SerializeRemoteValues(const FetchedValues& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object.dump();
}

}  // namespace platform
