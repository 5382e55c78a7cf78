#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VelmorFoundation::Config {

// Every identifier and key the outside services (ad networks, attribution) issued for this app.
// The values are deployment settings: they are never written to the log.
struct VelmorAppSettings {
  // Project path of the authored asset; kept for the asset's editor tooling.
  static const std::string VELMOR_CONFIGURATION_ASSET_PATH;

  std::string AndroidAdjustToken;
  std::string AndroidWillShowInterstitialEventToken;
  std::string AndroidWillShowRewardedEventToken;
  std::string IOSAdjustToken;
  std::string IOSWillShowInterstitialEventToken;
  std::string IOSWillShowRewardedEventToken;
  std::string AppsFlyerDevKey;
  std::string AppleAppId;

  std::string AndroidAdmobAppOpenId;
  std::vector<std::string> AndroidAdmobAppOpenWaterFall;
  std::string AndroidAdmobBannerId;
  std::string AndroidAdmobInterstitialId;
  std::string AndroidAdmobRewardedId;
  std::string AndroidAdmobRewardedInterstitialId;
  std::string AndroidMrecBannerId;
  std::string AndroidAdmobNativeId;
  std::string IOSAdmobAppOpenId;
  std::vector<std::string> IOSAdmobAppOpenWaterFall;
  std::string IOSAdmobBannerId;
  std::string IOSAdmobInterstitialId;
  std::string IOSAdmobRewardedId;
  std::string IOSAdmobRewardedInterstitialId;
  std::string IOSMrecBannerId;
  std::string IOSAdmobNativeId;

  std::string MaxSdkKey;
  std::string AndroidMaxBannerAdUnit;
  std::string AndroidMaxInterstitialAdUnit;
  std::string AndroidMaxRewardedAdUnit;
  std::string AndroidMaxMrecAdUnit;
  std::string IOSMaxBannerAdUnit;
  std::string IOSMaxInterstitialAdUnit;
  std::string IOSMaxRewardedAdUnit;
  std::string IOSMaxMrecAdUnit;

  std::string AndroidIronSourceDevKey;
  std::string IOSIronSourceDevKey;

  std::string AndroidHuaweiBannerAdUnit;
  std::string AndroidHuaweiInterstitialAdUnit;
  std::string AndroidHuaweiRewardedAdUnit;
  std::string AndroidHuaweiRewardedInterstitialAdUnit;

  std::string AndroidAPSAppId;
  std::string AndroidAPSBannerSlotId;
  std::string AndroidAPSInterstitialSlotId;
  std::string IOSAPSAppId;
  std::string IOSAPSBannerSlotId;
  std::string IOSAPSInterstitialSlotId;

  bool AdaptiveBannerEnabled = false;

  // Reads the asset's JSON text. Missing fields keep their defaults; an unknown field or a value
  // of the wrong type fails the load with *error naming the field (never its value).
  static std::optional<VelmorAppSettings> FromJson(std::string_view text, std::string* error);
};

}  // namespace VelmorFoundation::Config
