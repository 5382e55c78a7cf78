// Every test starts with the SDK reading its settings asset from the source tree's assets, as
// the app reads it from its one assets folder. Without this a test would find the asset only by
// the loader's walk up from the working directory, that is only when the build folder lies
// inside the source tree, and an out-of-tree build would test other settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/foundation/config/velmor_app_settings_loader.h"

namespace {

class SdkResourcesInTheSourceTree : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    VelmorFoundation::Config::VelmorAppSettingsLoader::SetResourcesDirectory(
        std::filesystem::path(INKWAY_SOURCE_DIR) / "assets" / "sdk");
  }
};

[[maybe_unused]] const bool kInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new SdkResourcesInTheSourceTree);
  return true;
}();

}  // namespace
