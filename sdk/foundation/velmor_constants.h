/*
 * Collects string literals as compile-time constants, usable without an instance. Code that shares
 * a key or event name should take it from here, since a misspelt literal elsewhere would compile
 * and simply fail to match.
 */
#pragma once

namespace VelmorFoundation {

// The SDK's fixed strings: resource names, event names, stored-settings and remote keys.
struct VelmorConstants {
  static constexpr const char* VELMOR_RESOURCES_PATH = "Assets/VelmorFoundation/Resources";
  static constexpr const char* VELMOR_APP_SETTINGS_NAME = "VelmorAppSettings";
  static constexpr const char* AD_NETWORK_NAME_NONE = "none";

  static constexpr const char* BANNER_AD_IMPRESSION_EVENT_NAME = "banner_impressions";
  static constexpr const char* INTERSTITIAL_AD_IMPRESSION_EVENT_NAME = "interstitial_impressions";
  static constexpr const char* REWARDED_AD_IMPRESSION_EVENT_NAME = "rewarded_impressions";
  static constexpr const char* APP_OPEN_AD_IMPRESSION_EVENT_NAME = "app_open_impressions";
  // The member name lacks the AD part its neighbours have, but the text follows the same
  // "<format>_impressions" pattern.
  static constexpr const char* NATIVE_IMPRESSION_EVENT_NAME = "native_impressions";

  static constexpr const char* PREF_VLM_ELIGIBLE_TO_SHOW_ADS = "vlm_eligible_to_show_ads";
  static constexpr const char* PREF_VLM_CONSENT_POPUP_SHOWED = "vlm_consent_popup_showed";

  static constexpr const char* RC_COLLAPSIBLE_BANNER_ENABLED = "collapsible_banner_enabled";
  static constexpr const char* RC_COLLAPSIBLE_BANNER_FALLBACK_ENABLED =
      "collapsible_banner_fallback_enabled";
  static constexpr const char* RC_MREC_ENABLED = "mrec_enabled";
  static constexpr const char* RC_COLLAPSIBLE_BANNER_INTERVAL = "collapsible_banner_interval";
  // Unlike the other RC_ keys here, this one carries the vlm_ prefix in its text, so the prefix
  // cannot be assumed for the group.
  static constexpr const char* RC_VLM_LATEST_VERSION = "vlm_latest_version";
};

}  // namespace VelmorFoundation
