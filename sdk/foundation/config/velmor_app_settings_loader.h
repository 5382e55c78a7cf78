#pragma once

#include <filesystem>
#include <memory>

#include "sdk/foundation/config/velmor_app_settings.h"

namespace VelmorFoundation::Config {

// Loads the settings asset "VelmorAppSettings" from the SDK's resources (assets/sdk/) and keeps
// it for the app's life. A failed load leaves it none, so the next access tries again.
class VelmorAppSettingsLoader {
 public:
  // The asset, loaded on first use; null when it cannot be loaded. Safe from any thread.
  static const VelmorAppSettings* AppSettings();
  // Loads eagerly; the app runs it once at start-up, before any scene.
  static void Init();
  static void LoadAppSettings();

  // Where the SDK's resources live. Unset, the "assets/sdk" folder next to or above the
  // executable (or the working directory) is used.
  static void SetResourcesDirectory(std::filesystem::path dir);

 private:
  static void RegisterReset();

  static std::unique_ptr<VelmorAppSettings> appSettings;
};

}  // namespace VelmorFoundation::Config
