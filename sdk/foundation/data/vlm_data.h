#pragma once

#include <cstdint>
#include <string>

namespace VelmorFoundation::Data {

// The SDK's two stored consent flags and its remote switches. Stored flags read true exactly
// when they hold 1 and are never written by reading; remote values come through the service
// wrapper, with the wrapper's defaults until a fetch has been activated.
class VLMData {
 public:
  static bool EligibleToShowAds();  // default true
  static void SetEligibleToShowAds(bool value);
  static bool PopupConsentShowed();  // default false
  static void SetPopupConsentShowed(bool value);

  static bool CollapsibleBannerEnabled();
  static bool CollapsibelBannerFallbackEnabled();
  static bool MrecEnabled();
  static std::int64_t CollapsibleBannerInterval();
  static std::string LatestVersion();
};

}  // namespace VelmorFoundation::Data
