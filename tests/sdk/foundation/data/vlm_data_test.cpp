/*
 * Checks the ad and consent flags and the remote switches read through VLMData. The flags live in
 * the fixture's in-memory settings as integers, while the switches are answered by FirebaseManager
 * from its defaults.
 */
#include "sdk/foundation/data/vlm_data.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "tests/sdk/foundation/sdk_test_fixture.h"

namespace VelmorFoundation::Data {
namespace {

using VLMDataTest = testing::SdkTest;

TEST_F(VLMDataTest, FreshInstallReadsDefaultsWithoutWriting) {
  EXPECT_TRUE(VLMData::EligibleToShowAds());
  EXPECT_FALSE(VLMData::PopupConsentShowed());
  EXPECT_FALSE(settings_->HasKey("vlm_eligible_to_show_ads"));
  EXPECT_FALSE(settings_->HasKey("vlm_consent_popup_showed"));
}

TEST_F(VLMDataTest, FlagsStoreOneOrZeroAndReadTrueOnlyForOne) {
  VLMData::SetPopupConsentShowed(true);
  // The fallback -7 is a value the setter does not store, so a missing key cannot pass for a
  // written flag.
  EXPECT_EQ(settings_->GetInt("vlm_consent_popup_showed", -7), 1);
  EXPECT_TRUE(VLMData::PopupConsentShowed());
  VLMData::SetEligibleToShowAds(false);
  EXPECT_EQ(settings_->GetInt("vlm_eligible_to_show_ads", -7), 0);
  EXPECT_FALSE(VLMData::EligibleToShowAds());
  // This flag defaults to true when absent, so reading false for 2 shows that a stored value other
  // than 1 does not fall back to the default.
  settings_->SetInt("vlm_eligible_to_show_ads", 2);
  EXPECT_FALSE(VLMData::EligibleToShowAds());
}

TEST_F(VLMDataTest, RemoteSwitchesReadTheWrapperDefaultsBeforeAnyFetch) {
  Firebase::FirebaseManager::Instance().InitializeFirebaseRemoteConfig(
      Firebase::RemoteConfigDefaults{});
  EXPECT_TRUE(VLMData::CollapsibleBannerEnabled());
  EXPECT_TRUE(VLMData::CollapsibelBannerFallbackEnabled());
  EXPECT_TRUE(VLMData::MrecEnabled());
  EXPECT_EQ(VLMData::CollapsibleBannerInterval(), 120);
  EXPECT_EQ(VLMData::LatestVersion(), engine_.app().Version());
}

}  // namespace
}  // namespace VelmorFoundation::Data
