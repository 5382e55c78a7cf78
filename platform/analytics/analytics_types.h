#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// An analytics parameter's value: a text or a number. Booleans travel as the texts "True" and
// "False", so a bool is refused at compile time instead of silently becoming 1.
using ParameterValue = std::variant<std::string, std::int64_t, double>;

struct Parameter {
  Parameter(std::string parameter_name, std::string text)
      : name(std::move(parameter_name)), value(std::move(text)) {}
  Parameter(std::string parameter_name, const char* text)
      : name(std::move(parameter_name)), value(std::string(text)) {}
  Parameter(std::string parameter_name, std::string_view text)
      : name(std::move(parameter_name)), value(std::string(text)) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Parameter(std::string parameter_name, T number)
      : name(std::move(parameter_name)), value(static_cast<std::int64_t>(number)) {}
  Parameter(std::string parameter_name, double number)
      : name(std::move(parameter_name)), value(number) {}
  Parameter(std::string parameter_name, bool) = delete;

  std::string name;
  ParameterValue value;

  friend bool operator==(const Parameter&, const Parameter&) = default;
};

// A remote-configuration value as the app declares its defaults.
using RemoteValue = std::variant<bool, std::int64_t, double, std::string>;
using RemoteValueMap = std::map<std::string, RemoteValue>;

// Where a remote-config read was answered from.
enum class ValueSource { kStatic, kDefault, kRemote };

enum class DependencyStatus {
  kAvailable,
  kUnavailableDisabled,
  kUnavailableInvalid,
  kUnavailableMissing,
  kUnavailablePermission,
  kUnavailableUpdateRequired,
  kUnavailableUpdating,
  kUnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { kSuccess, kFailure, kPending };

// How an asynchronous call ended. A canceled task never finished its work (a fetch that timed
// out); a faulted one finished with an error.
enum class TaskStatus { kRanToCompletion, kFaulted, kCanceled };

template <class T>
struct TaskResult {
  TaskStatus status = TaskStatus::kRanToCompletion;
  T result{};
  std::string error;

  bool IsCompleted() const { return status != TaskStatus::kCanceled; }
  bool IsFaulted() const { return status == TaskStatus::kFaulted; }
  bool IsCanceled() const { return status == TaskStatus::kCanceled; }
};
struct NoResult {};

struct ConfigInfo {
  LastFetchStatus last_fetch_status = LastFetchStatus::kPending;
  std::int64_t fetch_time_ms = 0;  // Unix ms of the last successful fetch, 0 before any
};

struct TokenReceivedEventArgs {
  std::string token;
};

struct FirebaseMessage {
  std::string from;
  std::string message_id;
  std::map<std::string, std::string> data;
};
struct MessageReceivedEventArgs {
  FirebaseMessage message;
};

}  // namespace platform
