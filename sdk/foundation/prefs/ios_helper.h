#pragma once

#include <string>
#include <string_view>

namespace VelmorFoundation {

// Helpers for the other mobile platform; on this one they do nothing and answer "no".
struct IOSHelper {
  static void OpenAppSettings() {}
  static bool IsAppInstalled(std::string_view /*bundleIdentifier*/) { return false; }
  static bool IsNotificationEnabled() { return false; }
  static std::string GetRecentNotificationData() { return {}; }
};

}  // namespace VelmorFoundation
