#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class AttributionService;
}
namespace platform::ads::first {
class AppOpenAd;
struct AdValue;
}  // namespace platform::ads::first

namespace VelmorFoundation::Ads {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// App-open ads of the first network, shown at start-up and when the player comes back: at most
// one loaded ad, expired after four hours, a waterfall of ad units walked on failed loads,
// never shown over another fullscreen ad or within two seconds of one. The finish action of a
// show request runs exactly once: at once when nothing shows, else on the main thread after the
// ad is gone.
class AppOpenAdManager {
 public:
  // Created on first use (main thread); SdkHost::ResetForTests drops it.
  static AppOpenAdManager* Instance();
  AppOpenAdManager();
  ~AppOpenAdManager();

  bool LastLoadFailed() const { return lastLoadFailed.load(); }
  bool IsAdAvailable() const;
  void LoadAd(ScreenOrientation orientation);
  void ShowAdIfAvailable(std::function<void()> finishAction);

  // How many times an ad was asked for (tests and logs).
  int showRequests() const { return showRequests_.load(); }
  int currentIdIndex() const;
  int continuousNoFill() const;

 private:
  std::string AdUnitId();
  bool IsAdExpired() const;  // caller holds mutex_
  void LoadAdIfExpiredOrFailed();
  void LoadAd();
  void InvokeOnAdFinished();
  void OnAdEnded(const std::shared_ptr<platform::ads::first::AppOpenAd>& shown);
  void ReportPaid(const platform::ads::first::AdValue& value);

  mutable std::mutex mutex_;
  std::shared_ptr<platform::ads::first::AppOpenAd> ad;
  std::atomic<bool> isShowingAd{false};
  std::function<void()> onAdFinishAction;
  std::int64_t loadTimeMs_ = 0;  // local wall clock, milliseconds
  std::atomic<bool> lastLoadFailed{false};
  ScreenOrientation currentScreenOrientation = ScreenOrientation::Portrait;
  int currentIdIndex_ = 0;
  int continuousNoFill_ = 0;
  // A show was asked of the network and has not ended yet.
  bool showInFlight_ = false;
  std::atomic<int> showRequests_{0};
  platform::AttributionService* attribution_ = nullptr;
};

}  // namespace VelmorFoundation::Ads
