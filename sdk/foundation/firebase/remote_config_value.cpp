#include "sdk/foundation/firebase/remote_config_value.h"

#include "engine/core/log.h"
#include "platform/analytics/value_conversion.h"

namespace VelmorFoundation::Firebase {
namespace {

// A default declared in a type with no reading in the asked one (a text that is not a number)
// answers the empty value, with a line saying which key is wrong.
template <class T, class Read>
T FromDefault(const RemoteConfigDefaults& defaults, const std::string& key, Read read,
              const char* kind) {
  const auto it = defaults.find(key);
  if (it == defaults.end()) return T{};
  if (std::optional<T> converted = read(it->second)) return *std::move(converted);
  engine::Log::Warning("Remote config default of \"" + key + "\" has no " + kind +
                       " reading; using the empty value");
  return T{};
}

}  // namespace

std::optional<bool> ReadBool(const RemoteConfigValue& value) {
  return platform::ConvertToBool(value);
}

std::optional<std::int64_t> ReadLong(const RemoteConfigValue& value) {
  return platform::ConvertToLong(value);
}

std::optional<double> ReadDouble(const RemoteConfigValue& value) {
  return platform::ConvertToDouble(value);
}

std::optional<std::string> ReadString(const RemoteConfigValue& value) {
  return platform::ConvertToString(value);
}

bool DefaultBool(const RemoteConfigDefaults& defaults, const std::string& key) {
  return FromDefault<bool>(defaults, key, ReadBool, "bool");
}

std::int64_t DefaultLong(const RemoteConfigDefaults& defaults, const std::string& key) {
  return FromDefault<std::int64_t>(defaults, key, ReadLong, "long");
}

double DefaultDouble(const RemoteConfigDefaults& defaults, const std::string& key) {
  return FromDefault<double>(defaults, key, ReadDouble, "double");
}

std::string DefaultString(const RemoteConfigDefaults& defaults, const std::string& key) {
  return FromDefault<std::string>(defaults, key, ReadString, "string");
}

}  // namespace VelmorFoundation::Firebase
