/*
 * Gives the rest of the SDK static accessors over two sources: consent flags in SDKPlayerPrefs and
 * remote switches from FirebaseManager. Nothing is cached here, so each call sees the current
 * value. The first remote lookup creates the FirebaseManager if none exists.
 */
#include "sdk/foundation/data/vlm_data.h"

#include "engine/storage/settings_store.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/prefs/sdk_player_prefs.h"
#include "sdk/foundation/velmor_constants.h"

namespace VelmorFoundation::Data {
namespace {

// Unlike SDKPlayerPrefs::GetBoolean, a missing flag is not written: a fresh install keeps no
// consent record until the consent flow decides one.
bool ReadFlag(const char* key, bool default_value) {
  // The default goes through the same 1 or 0 form as a stored flag, so a missing key with default
  // true compares 1 == 1. A stored 2 reads as false.
  return SDKPlayerPrefs::GetInt(key, default_value ? 1 : 0) == 1;
}

}  // namespace

bool VLMData::EligibleToShowAds() {
  return ReadFlag(VelmorConstants::PREF_VLM_ELIGIBLE_TO_SHOW_ADS, true);
}
void VLMData::SetEligibleToShowAds(bool value) {
  SDKPlayerPrefs::SetBoolean(VelmorConstants::PREF_VLM_ELIGIBLE_TO_SHOW_ADS, value);
}

bool VLMData::PopupConsentShowed() {
  return ReadFlag(VelmorConstants::PREF_VLM_CONSENT_POPUP_SHOWED, false);
}
void VLMData::SetPopupConsentShowed(bool value) {
  SDKPlayerPrefs::SetBoolean(VelmorConstants::PREF_VLM_CONSENT_POPUP_SHOWED, value);
}

// This and the lookups below can be called before remote config is set up; a key without a default
// then gives false, 0 or an empty string.
bool VLMData::CollapsibleBannerEnabled() {
  return Firebase::FirebaseManager::Instance().GetRCBoolValue(
      VelmorConstants::RC_COLLAPSIBLE_BANNER_ENABLED);
}
bool VLMData::CollapsibelBannerFallbackEnabled() {
  return Firebase::FirebaseManager::Instance().GetRCBoolValue(
      VelmorConstants::RC_COLLAPSIBLE_BANNER_FALLBACK_ENABLED);
}
bool VLMData::MrecEnabled() {
  return Firebase::FirebaseManager::Instance().GetRCBoolValue(VelmorConstants::RC_MREC_ENABLED);
}
std::int64_t VLMData::CollapsibleBannerInterval() {
  return Firebase::FirebaseManager::Instance().GetRCLongValue(
      VelmorConstants::RC_COLLAPSIBLE_BANNER_INTERVAL);
}
std::string VLMData::LatestVersion() {
  return Firebase::FirebaseManager::Instance().GetRCStringValue(
      VelmorConstants::RC_VLM_LATEST_VERSION);
}

}  // namespace VelmorFoundation::Data
