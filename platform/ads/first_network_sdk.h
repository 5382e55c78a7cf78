#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/sdk_event.h"

namespace platform::ads {

class AdSimulation;

// Stand-in for the first ad network's SDK: initialisation, fullscreen ad objects loaded with a
// completion, banner views with sizes, anchors and request extras, paid events in micro-units.
// Every completion and event arrives through the simulation's callback queue.
namespace first {

struct AdError {
  int code = 0;  // 2: network error; 3: no fill; 1: internal error
  std::string message;
};
struct AdValue {
  std::int64_t Value = 0;  // micro-units of the currency
  std::string CurrencyCode;
};
struct AdRequest {
  std::map<std::string, std::string> Extras;
};
struct Reward {
  std::string Type = "coins";
  double Amount = 1;
};
struct InitializationStatus {
  bool ready = true;
};

// Fixed positions, numbered as the network numbers them.
enum class AdPosition {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

// Density-independent size; the simulated device shows 2 pixels per unit.
struct AdSize {
  int Width = 320;
  int Height = 50;
  bool Adaptive = false;
  static AdSize Banner() { return {320, 50, false}; }
  static AdSize MediumRectangle() { return {300, 250, false}; }
  static AdSize AnchoredAdaptive(int width) { return {width, 60, true}; }
};

// The simulated device's screen in pixels and its display scale.
inline constexpr int kScreenWidthPx = 1080;
inline constexpr int kScreenHeightPx = 1920;
inline constexpr float kDisplayScale = 2.0f;

class FullscreenAd : public std::enable_shared_from_this<FullscreenAd> {
 public:
  FullscreenAd(AdSimulation& sim, std::string format, std::string ad_unit);
  virtual ~FullscreenAd() = default;

  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<AdError> OnAdFullScreenContentFailed;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<AdValue> OnAdPaid;

  // A destroyed ad raises no further event.
  void Destroy();
  bool destroyed() const { return destroyed_.load(); }
  const std::string& ad_unit() const { return ad_unit_; }

 protected:
  void ShowAd(std::function<void(Reward)> on_reward);

 private:
  void RaiseIfAlive(const std::function<void()>& raise);

  AdSimulation& sim_;
  const std::string format_;
  const std::string ad_unit_;
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> shown_{false};
};

class InterstitialAd : public FullscreenAd {
 public:
  using FullscreenAd::FullscreenAd;
  void Show() { ShowAd(nullptr); }
};
class RewardedAd : public FullscreenAd {
 public:
  using FullscreenAd::FullscreenAd;
  void Show(std::function<void(Reward)> on_user_earned_reward) {
    ShowAd(std::move(on_user_earned_reward));
  }
};
class RewardedInterstitialAd : public RewardedAd {
 public:
  using RewardedAd::RewardedAd;
};
class AppOpenAd : public FullscreenAd {
 public:
  using FullscreenAd::FullscreenAd;
  void Show() { ShowAd(nullptr); }
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(AdSimulation& sim, std::string ad_unit, AdSize size, AdPosition position);
  // A custom point: the view's top-left corner in screen pixels.
  BannerView(AdSimulation& sim, std::string ad_unit, AdSize size, int x, int y);
  ~BannerView();

  SdkEvent<> OnBannerAdLoaded;
  SdkEvent<AdError> OnBannerAdLoadFailed;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<AdValue> OnAdPaid;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  // What the view was made with (tests and the window read these).
  const std::string& ad_unit() const { return ad_unit_; }
  AdSize size() const { return size_; }
  std::optional<AdPosition> position() const { return position_; }
  int x() const { return x_; }
  int y() const { return y_; }
  AdRequest last_request() const;
  bool destroyed() const { return destroyed_.load(); }
  bool visible() const;

 private:
  void Place();
  void Sync();

  AdSimulation& sim_;
  const std::string ad_unit_;
  const AdSize size_;
  const std::optional<AdPosition> position_;
  int x_ = 0, y_ = 0;
  int stage_id_ = 0;
  mutable std::mutex mutex_;
  AdRequest last_request_;
  bool loaded_ = false;
  bool shown_ = true;  // a view shows itself once loaded until hidden
  std::atomic<bool> destroyed_{false};
};

// The network's entry points. Loads answer with the ad or an error after a simulated latency.
class MobileAds {
 public:
  explicit MobileAds(AdSimulation& sim) : sim_(sim) {}

  void Initialize(std::function<void(InitializationStatus)> on_complete);

  using InterstitialLoaded =
      std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
  using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
  using RewardedInterstitialLoaded =
      std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
  void LoadInterstitial(const std::string& ad_unit, const AdRequest& request,
                        InterstitialLoaded on_loaded);
  void LoadRewarded(const std::string& ad_unit, const AdRequest& request, RewardedLoaded on_loaded);
  void LoadRewardedInterstitial(const std::string& ad_unit, const AdRequest& request,
                                RewardedInterstitialLoaded on_loaded);
  void LoadAppOpen(const std::string& ad_unit, const AdRequest& request, AppOpenLoaded on_loaded);

  std::shared_ptr<BannerView> CreateBannerView(const std::string& ad_unit, AdSize size,
                                               AdPosition position);
  std::shared_ptr<BannerView> CreateBannerView(const std::string& ad_unit, AdSize size, int x,
                                               int y);

  // Every fullscreen load asked for, as "format:ad unit", oldest first (tests).
  std::vector<std::string> load_log() const;

 private:
  template <class Ad>
  void Load(const std::string& format, const std::string& ad_unit,
            std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> on_loaded);

  AdSimulation& sim_;
  mutable std::mutex log_mutex_;
  std::vector<std::string> load_log_;
};

}  // namespace first
}  // namespace platform::ads
