#pragma once

#include <string>

namespace inkway {

// The game's analytics events. Until they are wired to the analytics service each operation
// writes one info line naming itself and its arguments ("GameAnalytics LogLevelFailed 3").
class GameAnalytics {
 public:
  static void LogLevelStart(int level, bool isRestart);
  static void LogLevelBonusStart(int level, bool isRestart);
  static void LogLevelPassed(int level);
  static void LogLevelFailed(int level);
  static void LogLevelBonusPassed(int level);
  static void LogLevelBonusFailed(int level);
  static void ShowInterstitialAds(bool internetAvailable, const std::string& placement);
  static void InterstitialAdsSuccess(const std::string& placement);
  static void ShowRewardedAds(bool internetAvailable, const std::string& placement);
  static void RewardedAdsSuccess(const std::string& placement);
  static void LogButtonClick(const std::string& screenName, const std::string& buttonName);
  static void TotalInterAds(int value);
  static void TotalRewardedAds(int value);
  static void LogFirebaseUserProperty(const std::string& name, const std::string& value);
};

}  // namespace inkway
