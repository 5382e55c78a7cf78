#pragma once

#include <string>

namespace platform {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable };
enum class AppUpdateErrorCode {
  NoError,
  ErrorUnknown,
  ErrorApiNotAvailable,
  ErrorUpdateUnavailable,
  ErrorUpdateFailed,
};
enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow };
enum class AppUpdateType { Flexible, Immediate };

// What the store knows about newer builds of the app.
struct AppUpdateInfo {
  UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
  std::string availableVersion;
  bool immediateAllowed = false;
};

// A prepared in-app review; each one can be launched once.
struct ReviewInfo {
  int id = 0;
};

// How the simulated store behaves (store_profile.json in the data dir; every field optional):
//   {"update": {"available": false, "version": "", "request_fails": false,
//               "update_fails": false},
//    "review": {"request_fails": false, "launch_fails": false}}
struct StoreProfile {
  bool update_available = false;
  std::string update_version;
  bool update_request_fails = false;
  bool update_fails = false;
  bool review_request_fails = false;
  bool review_launch_fails = false;
};

}  // namespace platform
