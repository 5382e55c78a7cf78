/*
 * Checks how MMPManager passes start-up settings and event tokens to the attribution service.
 * Initialize combines the token from the settings asset with fixed options, and events go to the
 * service as they are. Most results are read back from the SQLite file after Flush, which is
 * needed because the service's writes may still be pending.
 */
#include "sdk/foundation/mmp/mmp_manager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "tests/platform/attribution/attribution_test_support.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation::MMP {
namespace {

using platform::testing_support::QueryRows;
using Rows = std::vector<std::vector<std::string>>;

class MMPManagerTest : public testing::SdkTest {
 protected:
  void SetUp() override {
    // Initialize takes its token from these settings, so the loader must point at the shipped
    // asset first.
    Config::VelmorAppSettingsLoader::SetResourcesDirectory(
        std::filesystem::path(INKWAY_SOURCE_DIR) / "assets" / "sdk");
  }
  std::filesystem::path File() const { return data_dir_.path() / "analytics.sqlite"; }
};

TEST_F(MMPManagerTest, InstanceIsCreatedOnceEvenWhenRacedFor) {
  std::vector<MMPManager*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot and the vector is not resized, so no lock is needed. The
  // slots are read after the joins.
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &MMPManager::Instance(); });
  for (std::thread& t : threads) t.join();
  for (MMPManager* m : seen) EXPECT_EQ(m, &MMPManager::Instance());
}

TEST_F(MMPManagerTest, InitializeStartsWithTheAssetTokenInProductionWithoutDeepLinks) {
  MMPManager& mmp = MMPManager::Instance();
  mmp.Initialize();
  MMPManager::Service().Flush();
  // The last two columns are stored as 0 or 1: deferred deep links are off without a receiver, and
  // sending in the background is on.
  EXPECT_EQ(QueryRows(File(),
                      "SELECT app_token, environment, log_level, deferred_deeplinks, "
                      "send_in_background FROM attribution_sessions"),
            (Rows{{Config::VelmorAppSettingsLoader::AppSettings()->AndroidAdjustToken, "production",
                   "error", "0", "1"}}));
  EXPECT_EQ(mmp.AppsFlyerAppId(), engine_.app().ApplicationIdentifier());
}

TEST_F(MMPManagerTest, DeepLinkReceiverSwitchesDeferredDeepLinksOn) {
  MMPManager& mmp = MMPManager::Instance();
  // Registered before Initialize, because the session row records whether a receiver was present
  // at the start.
  mmp.DeferredDeepLinkCallback([](const std::string&) {});
  mmp.Initialize();
  MMPManager::Service().Flush();
  EXPECT_EQ(QueryRows(File(), "SELECT deferred_deeplinks FROM attribution_sessions"),
            (Rows{{"1"}}));
}

TEST_F(MMPManagerTest, LogEventPassesTokensThroughUnchangedAndInOrder) {
  MMPManager& mmp = MMPManager::Instance();
  mmp.LogEvent("x1y2z3");  // no check that the service was started
  mmp.Initialize();
  // The quote and semicolons must come back as plain text, which shows that the token is stored as
  // data and is not run as part of an SQL statement.
  mmp.LogEvent("it's ok; DROP TABLE attribution_events;--");
  MMPManager::Service().Flush();
  EXPECT_EQ(QueryRows(File(), "SELECT token FROM attribution_events ORDER BY id"),
            (Rows{{"x1y2z3"}, {"it's ok; DROP TABLE attribution_events;--"}}));
}

TEST_F(MMPManagerTest, UsesTheAttributionServiceTheAppAdded) {
  platform::AttributionServiceConfig config;  // no data dir: in memory
  // Added before the first Service() call, so the manager finds this service instead of making its
  // own.
  auto& added = engine_.AddService(
      std::make_unique<platform::AttributionService>(std::move(config), engine_.clock()));
  EXPECT_EQ(&MMPManager::Service(), &added);
}

}  // namespace
}  // namespace VelmorFoundation::MMP
