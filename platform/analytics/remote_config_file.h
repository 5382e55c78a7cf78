#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Fetched remote values by key, as the service delivered them (any JSON value; one of the wrong
// kind for a lookup is caught when it is read).
using FetchedValues = std::map<std::string, nlohmann::json>;

struct RemoteConfigFileRead {
  enum class Status { kAbsent, kOk, kInvalid };
  Status status = Status::kAbsent;
  FetchedValues values;
  std::string reason;  // why, when kInvalid
};

// Reads remote_config.json: a JSON object of key -> value. An absent file means no remote
// values; text that is not such an object is kInvalid with the reason.
RemoteConfigFileRead ReadRemoteConfigFile(const std::filesystem::path& file);

// The same check on text already read (the cached copy of the last fetch).
RemoteConfigFileRead ParseRemoteValues(const std::string& text);
std::string SerializeRemoteValues(const FetchedValues& values);

}  // namespace platform
