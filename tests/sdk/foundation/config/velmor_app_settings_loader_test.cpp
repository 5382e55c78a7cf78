/*
 * Checks the settings loader against the shipped asset, damaged assets and a directory with no
 * asset. Each test points the loader at a directory and then calls AppSettings, which returns the
 * parsed settings or null. A successful load is kept, so a second call gives the same pointer,
 * while a failed one is logged and tried again on the next access.
 */
#include "sdk/foundation/config/velmor_app_settings_loader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation::Config {
namespace {

class VelmorAppSettingsLoaderTest : public testing::SdkTest {
 protected:
  void WriteAsset(const std::string& text) {
    std::ofstream(data_dir_.path() / "VelmorAppSettings.json") << text;
    VelmorAppSettingsLoader::SetResourcesDirectory(data_dir_.path());
  }
};

TEST_F(VelmorAppSettingsLoaderTest, ShippedAssetLoadsWithEveryField) {
  VelmorAppSettingsLoader::SetResourcesDirectory(std::filesystem::path(INKWAY_SOURCE_DIR) /
                                                 "assets" / "sdk");
  engine::LogCapture log;
  const VelmorAppSettings* settings = VelmorAppSettingsLoader::AppSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->AndroidAdjustToken.empty());
  EXPECT_EQ(settings->AndroidWillShowInterstitialEventToken.size(), 6u);
  EXPECT_EQ(settings->AndroidAdmobAppOpenWaterFall.size(), 2u);
  EXPECT_TRUE(settings->AdaptiveBannerEnabled);
  EXPECT_EQ(VelmorAppSettingsLoader::AppSettings(), settings) << "kept, not reloaded";
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(VelmorAppSettingsLoaderTest, BadAssetsYieldNoneAndNeverLogTheirValues) {
  struct Case {
    const char* text;
    const char* error_part;
  };
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {"[]", "not an object"},
      {R"({"AndroidAdjustToken": 12})", "/AndroidAdjustToken: wrong type"},
      {R"({"AndroidAdmobAppOpenWaterFall": ["ok", 3]})", "/AndroidAdmobAppOpenWaterFall"},
      {R"({"AndroidAdjustToken": "SECRET1", "Typo": "SECRET2"})", "/Typo: unknown field"},
  };
  for (const Case& c : cases) {
    WriteAsset(c.text);
    // A new capture for each case keeps an earlier case's error text from satisfying this one.
    engine::LogCapture log;
    EXPECT_EQ(VelmorAppSettingsLoader::AppSettings(), nullptr) << c.text;
    EXPECT_TRUE(log.Contains(c.error_part)) << c.text;
    // In the last case the valid token and the unknown field both carry a value marked SECRET. The
    // error may name the field's path but must quote neither value.
    EXPECT_FALSE(log.Contains("SECRET")) << c.text;
  }
}

TEST_F(VelmorAppSettingsLoaderTest, FailedLoadIsRetriedOnTheNextAccess) {
  VelmorAppSettingsLoader::SetResourcesDirectory(data_dir_.path());
  {
    engine::LogCapture log;
    EXPECT_EQ(VelmorAppSettingsLoader::AppSettings(), nullptr);
    // The scratch directory holds no asset yet, so this one access logs one error.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  }
  WriteAsset(R"({"AndroidAdjustToken": "tok"})");
  const VelmorAppSettings* settings = VelmorAppSettingsLoader::AppSettings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->AndroidAdjustToken, "tok");
  EXPECT_TRUE(settings->AndroidIronSourceDevKey.empty()) << "missing fields keep defaults";
}

}  // namespace
}  // namespace VelmorFoundation::Config
