#pragma once

#include <cstdint>
#include <string_view>

namespace inkway {

// A stored integer: its key as saved data holds it, and the value a new installation starts
// from. While absent it reads as 0, the store's own rule.
struct StoredInt {
  std::string_view key;
  std::int32_t initial = 0;
};

// A stored text (the shop's owned-id lists). While absent it reads as its initial value.
struct StoredText {
  std::string_view key;
  std::string_view initial;
};

// Every key the game keeps in the stored settings, spelled here and nowhere else. The texts
// are what installed games have saved, so they never change.
namespace stored {

// Progress, written by the first start (PlayerProgress::CheckPlayerPref).
inline constexpr StoredInt kLevel{"level", 1};
inline constexpr StoredInt kPlayedLevel{"playedLevel", 1};  // the level whose start was logged
inline constexpr StoredInt kSound{"sound", 1};
inline constexpr StoredInt kVibrate{"vibrate", 1};
inline constexpr StoredInt kCoin{"coin", 0};
inline constexpr StoredInt kTotalInterAds{"total_inter_ads", 0};
inline constexpr StoredInt kTotalRewardedAds{"total_rewarded_ads", 0};
inline constexpr StoredInt kRate{"rate", 0};  // stars the player gave; 0 before rating

// The shop, one set per kind of item: the owned-id list, the applied id, and the prefix of
// the watched-ads counter of each item ("p_ads_car_3").
inline constexpr StoredText kPurchasedCar{"purchased_car", "0"};
inline constexpr StoredInt kCurrentCar{"current_car", 0};
inline constexpr std::string_view kAdsCarPrefix = "p_ads_car_";
inline constexpr StoredText kPurchasedSmoke{"purchased_smoke", "0"};
inline constexpr StoredInt kCurrentSmoke{"current_smoke", 0};
inline constexpr std::string_view kAdsSmokePrefix = "p_ads_smoke_";
inline constexpr StoredText kPurchasedBackground{"purchased_bg", "0"};
inline constexpr StoredInt kCurrentBackground{"current_bg", 0};
inline constexpr std::string_view kAdsBackgroundPrefix = "p_ads_bg_";

}  // namespace stored
}  // namespace inkway
