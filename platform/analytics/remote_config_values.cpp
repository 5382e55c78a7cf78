#include "platform/analytics/remote_config_values.h"

#include "engine/core/log.h"
#include "platform/analytics/value_conversion.h"

namespace platform {
namespace {

using nlohmann::json;

// The kinds a remote JSON value has for each lookup: booleans only for bool, any number for the
// numeric reads (reals round to the nearest long, halves to even), and a text, number or boolean
// (as its JSON text) for string.
std::optional<bool> RemoteBool(const json& v) {
  if (v.is_boolean()) return v.get<bool>();
  return std::nullopt;
}

std::optional<std::int64_t> RemoteLong(const json& v) {
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number()) return RoundHalfToEven(v.get<double>());
  return std::nullopt;
}

std::optional<double> RemoteDouble(const json& v) {
  if (v.is_number()) return v.get<double>();
  return std::nullopt;
}

std::optional<std::string> RemoteString(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number() || v.is_boolean()) return v.dump();
  return std::nullopt;
}

}  // namespace

void RemoteConfigValues::SetDefaults(RemoteValueMap defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

void RemoteConfigValues::SetFetched(FetchedValues values) {
  std::lock_guard lock(mutex_);
  fetched_ = std::move(values);
}

bool RemoteConfigValues::Activate() {
  std::lock_guard lock(mutex_);
  if (!fetched_) return false;
  const bool changed = *fetched_ != active_;
  active_ = std::move(*fetched_);
  fetched_.reset();
  return changed;
}

void RemoteConfigValues::WarnOnce(const std::string& key, const char* kind,
                                  const std::string& text) const {
  // Caller holds mutex_; the log has its own lock and never calls back.
  if (!warned_.emplace(key, kind).second) return;
  engine::Log::Warning(text);
}

template <class T, class FromRemote, class FromDefault>
RemoteRead<T> RemoteConfigValues::Read(const std::string& key, const char* kind,
                                       FromRemote from_remote, FromDefault from_default) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) {
    if (std::optional<T> v = from_remote(it->second)) return {std::move(*v), ValueSource::kRemote};
    WarnOnce(key, kind,
             "Remote config value of \"" + key + "\" is not a " + kind + " (JSON " +
                 it->second.type_name() + "); using the default");
  }
  if (auto it = defaults_.find(key); it != defaults_.end()) {
    if (std::optional<T> v = from_default(it->second)) {
      return {std::move(*v), ValueSource::kDefault};
    }
    WarnOnce(key, kind,
             "Remote config default of \"" + key + "\" is a " + RemoteValueKindName(it->second) +
                 " with no " + kind + " reading; using the empty value");
  }
  return {};
}

RemoteRead<bool> RemoteConfigValues::ReadBool(const std::string& key) const {
  return Read<bool>(key, "bool", RemoteBool, ConvertToBool);
}

RemoteRead<std::int64_t> RemoteConfigValues::ReadLong(const std::string& key) const {
  return Read<std::int64_t>(key, "long", RemoteLong, ConvertToLong);
}

RemoteRead<double> RemoteConfigValues::ReadDouble(const std::string& key) const {
  return Read<double>(key, "double", RemoteDouble, ConvertToDouble);
}

RemoteRead<std::string> RemoteConfigValues::ReadString(const std::string& key) const {
  // A default that is not a text still reads as its plain text form, as the service stores it.
  return Read<std::string>(key, "string", RemoteString, [](const RemoteValue& v) {
    if (auto s = ConvertToString(v)) return s;
    return RemoteString(std::visit([](const auto& x) { return json(x); }, v));
  });
}

}  // namespace platform
