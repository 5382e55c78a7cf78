#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "sdk/ads/banner_appearance.h"
#include "sdk/ads/base_ads_mediation.h"

namespace engine {
class Clock;
class GameObject;
}  // namespace engine

namespace VelmorFoundation::Ads {

// The SDK's single, long-lived ads object on its own persistent scene object. It owns the two
// network adapters (the second network serves interstitials, rewarded ads and default banners;
// the first serves MRECs, collapsible banners and the banner fallback), runs the consent flow,
// keeps an interstitial and a rewarded ad loaded, and reports every show's outcome to its
// caller exactly once, on the main thread.
//
// Threads: the public operations are main-thread calls. Adapter events arrive on the networks'
// threads; the bookkeeping they do (counters, network names, the reward flag, the fullscreen
// flag and time) is guarded or atomic, and everything that reaches the game is handed to the
// main thread through the main-thread dispatcher.
class AdsMediationController : public engine::Component {
 public:
  using FinishedCallback = std::function<void(bool)>;
  using FailedCallback = std::function<void()>;

  // Returns the stored controller, else one already in the scene, else a new one on a new
  // object named "AdsMediationController". Main thread, SdkHost bound.
  static AdsMediationController* Instance();
  // A controller exists (Instance would not create one).
  static bool HasInstance();

  // True while an interstitial, rewarded ad or rewarded interstitial is believed on screen.
  static bool IsFullscreenAdsShowing() { return isFullScreenAdsShowing.load(); }
  // Unix milliseconds at which the last fullscreen ad closed or failed to show; 0 before.
  static std::int64_t LastFullscreenAdsShown() { return lastFullscreenAdsShown.load(); }
  static std::int64_t MilisecondsFromLastFullscreenAdsShown();

  // Raised with true each time a rewarded ad becomes ready, on the main thread.
  AdEvent<bool> OnRewarededReady() { return AdEvent<bool>(_onRewardedReady); }

  bool CollapsibleBannerFallbackEnabled() const;

  // Runs the consent flow once per install, then calls `onConsentFinished` exactly once, on
  // the main thread.
  void StartConsentProgress(std::function<void()> onConsentFinished);

  void InitInterstitial();
  void LoadInterstitial();
  bool IsInterstitialAvailable() const;
  // `onFinished(true)` after the ad closed, `(false)` when it could not be shown; exactly once
  // per call, on the main thread, later than this call.
  void ShowInterstitial(const std::string& placement, FinishedCallback onFinished);

  void InitRewardedAds();
  void LoadRewardedAds();
  bool IsRewardedAvailable() const;
  // Exactly one of the two runs, on the main thread: `onRewardedShowFailed()` when the ad could
  // not be shown, else `onFinished(rewardEarned)` one frame after the ad closed.
  void ShowRewardedAds(const std::string& placement, FailedCallback onRewardedShowFailed,
                       FinishedCallback onFinished);

  std::string LoadedInterstitialNetwork() const;
  std::string LoadedRewardedNetwork() const;

  void InitRewardedInterstitialAds();
  void LoadRewardedInterstitialAds();
  bool IsRewardedInterstitialAvailable() const;
  void ShowRewardedInterstitial(const std::string& placement, const FailedCallback& onShowFailed,
                                const FinishedCallback& onFinished);

  // Banner and MREC appearance stacks: screens push an entry when they open and pop it when
  // they close; the newest entry decides what shows. Main thread.
  void PushBannerAppearance(engine::GameObject* ownerObject, BannerPosition position, bool show,
                            bool shouldShow, bool showCollapsibleBanner);
  void PopBannerAppearance(engine::GameObject* ownerObject, bool shouldShow);
  void ClearBannerAppearance();
  void PushMrecAppearance(engine::GameObject* ownerObject, BannerPosition position, bool show,
                          bool shouldShow);
  void PopMrecAppearance(engine::GameObject* ownerObject, bool shouldShow);
  void ClearMrecAppearance();
  void ShowMrec(BannerPosition position);
  void HideMrec();

  // The adapters (tests and dev tools).
  BaseAdsMediation* adsMediation() const { return adsMediation_.get(); }
  BaseAdsMediation* admobMediation() const { return admobMediation_.get(); }
  BaseAdsMediation* bannerMediation() const { return _bannerMediation.load(); }
  bool isBannerShowing() const { return _isBannerShowing.load(); }
  int interstitialRetryAttempt() const { return interstitialRetryAttempt_.load(); }
  int rewardedRetryAttempt() const { return rewardedRetryAttempt_.load(); }
  // Seconds until the next load after `attempt` consecutive failures (main thread).
  static int GetRetryDelayForCurrentAttempt(int attempt);
  static int Power(int baseNumber, int exponent);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void Init();
  void SubscribePrimary();
  void SubscribeAdmob();

  // Consent steps.
  void OnConsentInfoUpdated(bool failed, const std::string& error);
  void OnShowForm(bool failed, const std::string& error);
  void InvokeOnConsentFinished();

  // Adapter event handlers.
  void OnInterstitialLoaded(const std::string& networkName);
  void OnInterstitialLoadFailed();
  void OnInterstitialEnded(bool shown);
  void OnRewardedLoaded(const std::string& networkName);
  void OnRewardedLoadFailed();
  void OnRewardedSuccess();
  void OnRewardedClosed();
  void OnRewardedDisplayFailed();
  void OnRewardedInterstitialLoaded();
  void OnRewardedInterstitialLoadFailed();
  void OnRewardedInterstitialClosed();
  void OnRewardedInterstitialDisplayFailed();
  void OnPrimaryBannerLoadFailed();
  void OnAdmobBannerLoadFailed();

  engine::Routine IELoadInterstitialDelay(int seconds);
  engine::Routine IELoadRewardedAdsDelay(int seconds);
  engine::Routine LoadRewardedInterstitialWithDelay(int seconds);
  engine::Routine InvokeRewardedClosedWithDelay();
  engine::Routine InvokeRewardedInterstitialClosedWithDelay();
  void MarkLastFullscreenAdsShown();

  bool OnMainThread() const;
  // Runs `work` now on the main thread, else hands it to the main-thread dispatcher.
  void HandOff(std::function<void()> work);
  // Starts a timed sequence on this controller, from the main thread.
  void StartSequence(std::function<engine::Routine()> sequence);

  void UpdateBannerAppearance();
  void UpdateMrecAppearance();
  void ShowBanner(BannerPosition position, bool showCollapsibleBanner);
  void HideBanner();
  void FallBackBanner(BaseAdsMediation* failed, BaseAdsMediation* replacement);

  static std::atomic<AdsMediationController*> s_instance;
  static std::atomic<bool> isFullScreenAdsShowing;
  static std::atomic<std::int64_t> lastFullscreenAdsShown;

  std::unique_ptr<BaseAdsMediation> adsMediation_;
  std::unique_ptr<BaseAdsMediation> admobMediation_;
  engine::Clock* clock_ = nullptr;

  // Guards the stored callbacks and the network names.
  mutable std::mutex mutex_;
  FinishedCallback onIntersititalFinished;
  std::string loadedInterstitialNetwork;
  FailedCallback onRewardedShowFailed;
  FinishedCallback onRewardedFinished;
  std::string loadedRewardedNetwork;
  FailedCallback onRewardedInterstitialShowFailed;
  FinishedCallback onRewardedInterstitialFinished;
  std::function<void()> _onConsentFinished;

  std::atomic<int> interstitialRetryAttempt_{0};
  std::atomic<int> rewardedRetryAttempt_{0};
  std::atomic<int> rewardedInterstitialRetryAttempt_{0};
  std::atomic<bool> gotRewarded{false};
  engine::CallbackList<bool> _onRewardedReady;
  std::atomic<std::thread::id> mainThread{};

  std::vector<BannerAppearance> _bannerAppearances;
  std::vector<BannerAppearance> _mrecAppearances;
  bool _shouldShowBanner = false;
  bool _shouldShowMrec = false;
  std::atomic<BaseAdsMediation*> _bannerMediation{nullptr};
  std::atomic<bool> _isBannerShowing{false};
  std::atomic<BannerPosition> _lastBannerPosition{BannerPosition::Top};
};

}  // namespace VelmorFoundation::Ads
