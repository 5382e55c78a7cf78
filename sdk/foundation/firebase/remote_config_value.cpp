#include "sdk/foundation/firebase/remote_config_value.h"

#include "platform/analytics/value_conversion.h"

namespace VelmorFoundation::Firebase {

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

}  // namespace VelmorFoundation::Firebase
