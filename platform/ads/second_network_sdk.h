#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/sdk_event.h"

namespace platform::ads {

class AdSimulation;

// Stand-in for the second ad network's SDK, a mediation SDK: its ads are filled by several
// networks (each ready event names the one that filled), it keeps a rewarded ad loaded by
// itself and reports one impression record per paid impression. Every event arrives through
// the simulation's callback queue.
namespace second {

struct AdInfo {
  std::string auctionId;  // one per loaded ad
  std::string adUnit;     // "interstitial", "rewarded_video", "banner"
  std::string adNetwork;  // the network that filled the ad
  std::string instanceName;
};
struct Error {
  int code = 0;  // 509: no fill; 520: no internet; 1036: show failed
  std::string message;
};
struct Placement {
  std::string name;
  std::string rewardName = "coins";
  int rewardAmount = 1;
};
struct ImpressionData {
  std::string adUnit;  // "Interstitial", "Rewarded_video", "Banner"
  std::string adNetwork;
  std::string instanceName;
  std::string placement;
  std::optional<double> revenue;
};
struct BannerSize {
  int width = 320;
  int height = 50;
  bool adaptive = false;
  static BannerSize Standard() { return {320, 50, false}; }
};
enum class BannerPosition { TOP = 1, BOTTOM = 2 };

inline constexpr char kInterstitialUnit[] = "interstitial";
inline constexpr char kRewardedVideoUnit[] = "rewardedvideo";
inline constexpr char kBannerUnit[] = "banner";

class MediationAgent {
 public:
  explicit MediationAgent(AdSimulation& sim) : sim_(sim) {}

  void SetConsent(bool consent) { consent_.store(consent); }
  void ShouldTrackNetworkState(bool track) { track_network_state_.store(track); }
  void SetPauseGame(bool pause) { pause_game_.store(pause); }
  // Initialises the listed ad units; "rewardedvideo" starts the first rewarded load.
  void Init(const std::string& app_key, const std::vector<std::string>& ad_units);
  void OnApplicationPause(bool paused) { paused_.store(paused); }

  void LoadInterstitial();
  bool IsInterstitialReady() const;
  void ShowInterstitial(const std::string& placement);

  // Asking while none is loaded and none is being loaded starts a new load.
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo(const std::string& placement);

  void LoadBanner(BannerSize size, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();

  SdkEvent<AdInfo> onInterstitialAdReady;
  SdkEvent<Error> onInterstitialAdLoadFailed;
  SdkEvent<AdInfo> onInterstitialAdOpened;
  SdkEvent<AdInfo> onInterstitialAdShowSucceeded;
  SdkEvent<Error, AdInfo> onInterstitialAdShowFailed;
  SdkEvent<AdInfo> onInterstitialAdClosed;
  SdkEvent<AdInfo> onRewardedAdAvailable;
  SdkEvent<> onRewardedAdUnavailable;
  SdkEvent<AdInfo> onRewardedAdOpened;
  SdkEvent<Placement, AdInfo> onRewardedAdRewarded;
  SdkEvent<Error, AdInfo> onRewardedAdShowFailed;
  SdkEvent<AdInfo> onRewardedAdClosed;
  SdkEvent<AdInfo> onBannerAdLoaded;
  SdkEvent<Error> onBannerAdLoadFailed;
  SdkEvent<ImpressionData> onImpressionDataReady;

  // What the SDK was asked (tests).
  bool consent() const { return consent_.load(); }
  bool tracks_network_state() const { return track_network_state_.load(); }
  bool pause_game() const { return pause_game_.load(); }
  bool paused() const { return paused_.load(); }
  std::vector<std::vector<std::string>> init_calls() const;
  int banner_loads() const { return banner_loads_.load(); }
  int banner_destroys() const { return banner_destroys_.load(); }
  std::optional<BannerSize> last_banner_size() const;
  std::optional<BannerPosition> last_banner_position() const;
  bool banner_visible() const;

 private:
  enum class Format { kInterstitial, kRewarded };
  struct Slot {
    std::optional<AdInfo> ready;
    bool loading = false;
  };
  void StartLoad(Format format);
  void Show(Format format, const std::string& placement);
  void SyncBanner();
  AdInfo NewAd(const char* unit);

  AdSimulation& sim_;
  std::atomic<bool> consent_{false};
  std::atomic<bool> track_network_state_{false};
  std::atomic<bool> pause_game_{false};
  std::atomic<bool> paused_{false};
  std::atomic<int> banner_loads_{0};
  std::atomic<int> banner_destroys_{0};
  mutable std::mutex mutex_;
  std::vector<std::vector<std::string>> init_calls_;
  bool rewarded_inited_ = false;
  Slot interstitial_;
  Slot rewarded_;
  std::optional<BannerSize> banner_size_;
  std::optional<BannerPosition> banner_position_;
  std::optional<AdInfo> banner_;
  bool banner_displayed_ = false;
  std::uint64_t banner_generation_ = 0;
  int banner_stage_id_ = 0;
};

}  // namespace second
}  // namespace platform::ads
