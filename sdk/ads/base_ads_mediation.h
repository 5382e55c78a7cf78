#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "sdk/ads/i_ads_mediation.h"
#include "sdk/foundation/firebase/firebase_event.h"

namespace VelmorFoundation::Ads {

// Subscribe/unsubscribe access to one adapter event; only the adapter raises it.
template <class... Args>
class AdEvent {
 public:
  explicit AdEvent(engine::CallbackList<Args...>& list) : list_(list) {}
  engine::CallbackKey Subscribe(std::function<void(Args...)> fn) {
    return list_.Subscribe(std::move(fn));
  }
  void Subscribe(engine::Callback<Args...> cb) { list_.Subscribe(std::move(cb)); }
  void Unsubscribe(const engine::CallbackKey& key) { list_.Unsubscribe(key); }

 private:
  engine::CallbackList<Args...>& list_;
};

// The adapter base: the events every adapter raises, the placement of the last show request
// per format, and the show-success events built from them.
//
// Events are raised on whatever thread the network SDK calls back on; subscribers decide where
// their work runs. Subscriptions are made on the main thread right after Init and before any ad
// is requested, so the lists themselves need no lock. The placements and the banner position
// are written by show requests on the main thread and read by network callbacks on the SDK's
// thread, so they are kept under a lock (the position is atomic).
class BaseAdsMediation : public IAdsMediation {
 public:
  BaseAdsMediation();
  ~BaseAdsMediation() override;

  AdEvent<> OnInterstitialClosed() { return AdEvent<>(_onInterstitialClosed); }
  AdEvent<> OnInterstitialLoadFailed() { return AdEvent<>(_onInterstitialLoadFailed); }
  AdEvent<> OnInterstitialDisplayFailed() { return AdEvent<>(_onInterstitialDisplayFailed); }
  AdEvent<std::string> OnInterstitialLoaded() {
    return AdEvent<std::string>(_onInterstitialLoaded);
  }
  AdEvent<> OnRewardedClosed() { return AdEvent<>(_onRewardedClosed); }
  AdEvent<> OnRewardedDisplayFailed() { return AdEvent<>(_onRewardedDisplayFailed); }
  AdEvent<std::string> OnRewardedLoaded() { return AdEvent<std::string>(_onRewardedLoaded); }
  AdEvent<> OnRewardedLoadFailed() { return AdEvent<>(_onRewardedLoadFailed); }
  AdEvent<> OnRewardedSuccess() { return AdEvent<>(_onRewarededSuccess); }
  AdEvent<> OnRewardedInterstitialClosed() { return AdEvent<>(_onRewardedInterstitialClosed); }
  AdEvent<> OnRewardedInterstitialDisplayFailed() {
    return AdEvent<>(_onRewardedInterstitialDisplayFailed);
  }
  AdEvent<> OnRewardedInterstitialLoadFailed() {
    return AdEvent<>(_onRewardedInterstitialLoadFailed);
  }
  AdEvent<> OnRewardedInterstitialLoaded() { return AdEvent<>(_onRewardedInterstitialLoaded); }
  AdEvent<> OnRewardedInterstitialSuccess() { return AdEvent<>(_onRewardedInterstitialSuccess); }
  AdEvent<> OnBannerLoaded() { return AdEvent<>(_onBannerLoaded); }
  AdEvent<> OnMrecLoaded() { return AdEvent<>(_onMrecLoaded); }
  AdEvent<> OnBannerLoadFailed() { return AdEvent<>(_onBannerLoadFailed); }

  // Operations every adapter implements.
  bool IsInterstitialAvailable() const override = 0;
  bool IsRewardedAdsAvailable() const override = 0;
  virtual bool IsRewardedInterstitialAvailable() const = 0;
  void Init() override = 0;
  void InitInterstitial() override = 0;
  void LoadInterstitial() override = 0;
  void ShowInterstitial(const std::string& placement) override = 0;
  void InitRewardedAds() override = 0;
  void LoadRewardedAds() override = 0;
  void ShowRewardedAds(const std::string& placement) override = 0;
  void ShowBanner(BannerPosition position) override = 0;
  // `needReload`: every caller passes the wish to show the banner as a collapsible banner.
  virtual void ShowBanner(BannerPosition position, bool needReload) = 0;
  void HideBanner() override = 0;
  virtual void DestroyBanner() = 0;
  virtual void InitRewardedInterstitialAds() = 0;
  virtual void LoadRewardedInterstitial() = 0;
  virtual void ShowRewardedInterstitial(const std::string& placement) = 0;
  virtual void ShowMrec(BannerPosition position) = 0;
  virtual void HideMrec() = 0;

  // The second network's consent flag follows the consent flow's result; adapters whose
  // network takes no such flag ignore it.
  virtual void SetUserConsent(bool) {}
  // Application pause and resume, for networks that want to know.
  virtual void OnApplicationPause(bool) {}

  BannerPosition CurrentBannerPosition() const { return _currentBannerPosition.load(); }

  // Placement of the last show request per format; unset before the first one.
  std::optional<std::string> CurrentInterPlacement() const;
  std::optional<std::string> CurrentRewardedPlacement() const;
  std::optional<std::string> CurrentRewardedInterPlacement() const;

 protected:
  virtual std::string AdPlatform() const = 0;

  void InvokeOnInterstitialClosed() { InvokeEvent(_onInterstitialClosed); }
  void InvokeOnInterstitialLoadFailed() { InvokeEvent(_onInterstitialLoadFailed); }
  void InvokeOnInterstitialDisplayFailed() { InvokeEvent(_onInterstitialDisplayFailed); }
  void InvokeOnInterstitialLoaded(const std::string& networkName) {
    InvokeEvent(_onInterstitialLoaded, networkName);
  }
  void InvokeOnRewardedClosed() { InvokeEvent(_onRewardedClosed); }
  void InvokeOnRewardedDisplayFailed() { InvokeEvent(_onRewardedDisplayFailed); }
  void InvokeOnRewardedLoaded(const std::string& networkName) {
    InvokeEvent(_onRewardedLoaded, networkName);
  }
  void InvokeOnRewardedLoadFailed() { InvokeEvent(_onRewardedLoadFailed); }
  void InvokeOnRewardedSuccess() { InvokeEvent(_onRewarededSuccess); }
  void InvokeOnBannerLoaded() { InvokeEvent(_onBannerLoaded); }
  void InvokeOnBannerLoadFailed() { InvokeEvent(_onBannerLoadFailed); }
  void InvokeOnMrecLoaded() { InvokeEvent(_onMrecLoaded); }
  void InvokeOnRewardedInterstitialLoaded() { InvokeEvent(_onRewardedInterstitialLoaded); }
  void InvokeOnRewardedInterstitialLoadFailed() { InvokeEvent(_onRewardedInterstitialLoadFailed); }
  void InvokeOnRewardedInterstitialDisplayFailed() {
    InvokeEvent(_onRewardedInterstitialDisplayFailed);
  }
  void InvokeOnRewardedInterstitialClosed() { InvokeEvent(_onRewardedInterstitialClosed); }
  void InvokeOnRewardedInterstitialSuccess() { InvokeEvent(_onRewardedInterstitialSuccess); }

  // Raise a list with any arguments; an empty list does nothing.
  template <class... Args, class... Values>
  static void InvokeEvent(const engine::CallbackList<Args...>& evt, Values&&... values) {
    if (evt.empty()) return;
    evt.Raise(std::forward<Values>(values)...);
  }

  void SetCurrentInterPlacement(const std::string& placement);
  void SetCurrentRewardedPlacement(const std::string& placement);
  void SetCurrentRewardedInterPlacement(const std::string& placement);
  void SetCurrentBannerPosition(BannerPosition position) { _currentBannerPosition.store(position); }

  // "ad_platform" = AdPlatform, then "placement" (an unset placement is sent as empty text).
  std::vector<Firebase::Parameter> GatherAdShowParameters(
      const std::optional<std::string>& placement) const;

  void LogBannerShowSuccessEvent();
  void LogMrecShowSuccessEvent();
  void LogInterShowSuccessEvent();
  void LogRewardedShowSuccessEvent();
  void LogRewardedInterShowSuccessEvent();

 private:
  engine::CallbackList<> _onInterstitialClosed;
  std::atomic<BannerPosition> _currentBannerPosition{BannerPosition::Top};
  mutable std::mutex placementMutex_;
  std::string _currentBannerPlacement = "default";
  std::string _currentMrecPlacement = "default";
  std::optional<std::string> _currentInterPlacement;
  std::optional<std::string> _currentRewardedPlacement;
  std::optional<std::string> _currentRewardedInterPlacement;
  engine::CallbackList<> _onInterstitialLoadFailed;
  engine::CallbackList<> _onInterstitialDisplayFailed;
  engine::CallbackList<std::string> _onInterstitialLoaded;
  engine::CallbackList<> _onRewardedClosed;
  engine::CallbackList<> _onRewardedDisplayFailed;
  engine::CallbackList<std::string> _onRewardedLoaded;
  engine::CallbackList<> _onRewardedLoadFailed;
  engine::CallbackList<> _onRewarededSuccess;
  engine::CallbackList<> _onRewardedInterstitialClosed;
  engine::CallbackList<> _onRewardedInterstitialDisplayFailed;
  engine::CallbackList<> _onRewardedInterstitialLoadFailed;
  engine::CallbackList<> _onRewardedInterstitialLoaded;
  engine::CallbackList<> _onRewardedInterstitialSuccess;
  engine::CallbackList<> _onBannerLoaded;
  engine::CallbackList<> _onMrecLoaded;
  engine::CallbackList<> _onBannerLoadFailed;
};

}  // namespace VelmorFoundation::Ads
