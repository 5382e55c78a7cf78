#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/analytics/analytics_types.h"
#include "platform/analytics/remote_config_file.h"

namespace platform {

template <class T>
struct RemoteRead {
  T value{};
  ValueSource source = ValueSource::kStatic;
};

// The service's remote-config state: installed defaults, the last fetched values waiting for
// activation, and the active values that reads see. Safe from any thread.
//
// A read answers the active remote value when it has the kind asked for, else the installed
// default (by general conversion), else the static empty value (false, 0, 0.0, ""). A remote
// value of the wrong kind is logged once per key and kind, then the default answers.
class RemoteConfigValues {
 public:
  void SetDefaults(RemoteValueMap defaults);
  void SetFetched(FetchedValues values);
  // Makes the fetched values active; false when there was nothing new to activate.
  bool Activate();

  RemoteRead<bool> ReadBool(const std::string& key) const;
  RemoteRead<std::int64_t> ReadLong(const std::string& key) const;
  RemoteRead<double> ReadDouble(const std::string& key) const;
  RemoteRead<std::string> ReadString(const std::string& key) const;

 private:
  template <class T, class FromRemote, class FromDefault>
  RemoteRead<T> Read(const std::string& key, const char* kind, FromRemote from_remote,
                     FromDefault from_default) const;
  void WarnOnce(const std::string& key, const char* kind, const std::string& text) const;

  mutable std::mutex mutex_;
  RemoteValueMap defaults_;
  std::optional<FetchedValues> fetched_;
  FetchedValues active_;
  mutable std::set<std::pair<std::string, std::string>> warned_;
};

}  // namespace platform
