/*
 * Checks which value a remote config key gives the game: a fetched one, a declared default, or a
 * zero value for a key that was not declared. The tests share one set of expected defaults and
 * vary what comes before the reads: defaults only declared, a good or a broken remote_config.json,
 * or no SDK host. For a fetch, the file is written first, then the defaults are declared, then the
 * service is started and settled.
 */
#include "game/sdkglue/remote_config_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/game/sdkglue/sdk_glue_fixture.h"

namespace inkway {
namespace {

using RemoteConfigManagerTest = testing::SdkGlueTest;

// What the game reads from its declared defaults, before any remote value is active.
void ExpectGameDefaults() {
  EXPECT_EQ(RemoteConfigManager::GetLong("show_interstitial_ads_interval"), 60);
  EXPECT_EQ(RemoteConfigManager::GetLong("alert_text_show_time"), 3);
  EXPECT_EQ(RemoteConfigManager::GetLong("duration_sleep_game"), 10);
  EXPECT_EQ(RemoteConfigManager::GetLong("min_time_view_rewarded_ads"), 4)
      << "4.5 read as whole seconds goes to the even neighbour";
  EXPECT_FALSE(RemoteConfigManager::GetBool("show_app_open_ads_at_startup"));
  // Undeclared keys give 0, false or an empty text, not an error, so a misspelt key goes unnoticed
  // where it is read.
  EXPECT_EQ(RemoteConfigManager::GetLong("never_declared"), 0);
  EXPECT_FALSE(RemoteConfigManager::GetBool("never_declared"));
  EXPECT_EQ(RemoteConfigManager::GetString("never_declared"), "");
}

TEST_F(RemoteConfigManagerTest, DeclaredDefaultsAnswerBeforeTheServiceIsReady) {
  RemoteConfigManager::InitializeRemoteConfig();
  ExpectGameDefaults();
  // The wrapper's own keys arrive with the game's.
  EXPECT_TRUE(RemoteConfigManager::GetBool("mrec_enabled"));
  EXPECT_EQ(RemoteConfigManager::GetLong("collapsible_banner_interval"), 120);
  EXPECT_EQ(RemoteConfigManager::GetString("vlm_latest_version"), "1.4.0");
  // The named accessors give the same numbers as alert_text_show_time and duration_sleep_game.
  EXPECT_EQ(RemoteConfigManager::AlertTextShowSeconds(), 3);
  EXPECT_EQ(RemoteConfigManager::SleepSecondsBeforeResumeAd(), 10);
}

TEST_F(RemoteConfigManagerTest, OnASharedKeyTheWrappersDefaultWins) {
  auto defaults = RemoteConfigManager::DefaultValues();
  // Both keys get values that differ from the wrapper's, so the reads show which side won: 120 and
  // not 5, true and not false.
  defaults["collapsible_banner_interval"] = std::int64_t{5};
  defaults["mrec_enabled"] = false;
  firebase().InitializeFirebaseRemoteConfig(defaults);
  EXPECT_EQ(RemoteConfigManager::GetLong("collapsible_banner_interval"), 120);
  EXPECT_TRUE(RemoteConfigManager::GetBool("mrec_enabled"));
  // The game's other keys must survive the merge.
  EXPECT_EQ(RemoteConfigManager::GetLong("show_interstitial_ads_interval"), 60);
}

TEST_F(RemoteConfigManagerTest, InstalledDefaultsAnswerUntilFetchedValuesAreActive) {
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // fetch reads it.
  std::ofstream(dir_.path() / "remote_config.json")
      << R"({"alert_text_show_time": 5, "min_time_view_rewarded_ads": 6.5})";
  RemoteConfigManager::InitializeRemoteConfig();
  firebase().Initialize(false);
  Settle(6);
  ASSERT_TRUE(firebase().IsRemoteConfigFetched());
  EXPECT_EQ(RemoteConfigManager::AlertTextShowSeconds(), 5);
  // Fetched values are converted like defaults: 6.5 goes to 6 just as 4.5 goes to 4.
  EXPECT_EQ(RemoteConfigManager::GetLong("min_time_view_rewarded_ads"), 6);
  EXPECT_EQ(RemoteConfigManager::GetLong("duration_sleep_game"), 10) << "not fetched: default";
  EXPECT_EQ(RemoteConfigManager::GetLong("never_declared"), 0);
}

TEST_F(RemoteConfigManagerTest, AFailedFetchKeepsTheDefaults) {
  // The file exists but does not parse, so the fetch ends in an error.
  std::ofstream(dir_.path() / "remote_config.json") << "{not json";
  RemoteConfigManager::InitializeRemoteConfig();
  firebase().Initialize(false);
  Settle(6);
  EXPECT_TRUE(firebase().IsRemoteConfigFetchError());
  ExpectGameDefaults();
}

TEST_F(RemoteConfigManagerTest, WithoutTheSdkHostTheDeclaredDefaultsAnswer) {
  VelmorFoundation::SdkHost::ResetForTests();
  ExpectGameDefaults();
  EXPECT_EQ(RemoteConfigManager::SleepSecondsBeforeResumeAd(), 10);
  // With the host bound this key reads 1.4.0; without it only the game's own declarations answer.
  EXPECT_EQ(RemoteConfigManager::GetString("vlm_latest_version"), "") << "a wrapper key";
}

}  // namespace
}  // namespace inkway
