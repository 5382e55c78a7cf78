#include "app/sdk_startup.h"

#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {

SdkStartup::SdkStartup(engine::Engine& engine, const std::filesystem::path& data_dir) {
  VelmorFoundation::SdkHost::Bind(engine, data_dir);
  bound_ = true;
  VelmorFoundation::Config::VelmorAppSettingsLoader::Init();
}

SdkStartup::~SdkStartup() {
  Shutdown();
}

void SdkStartup::Shutdown() {
  if (!bound_) return;
  bound_ = false;
  // Singletons stop their services' worker threads here, so pending analytics land on disk.
  VelmorFoundation::SdkHost::ResetForTests();
}

}  // namespace inkway
