/*
 * Loads app-open ads, shows them on request and reports their revenue. A successful load stores
 * the ad and its time, while a failed one may step through the waterfall by loading again. A show
 * request takes the stored ad and subscribes to its events; when the ad ends, the slot is freed,
 * another load starts and the finish action is queued for the main thread. The ad, the counters
 * and the in-flight flag are shared with network callbacks under mutex_. That mutex is not
 * recursive, so calls that lock it again, such as LoadAd, come after its release.
 */
#include "sdk/ads/app_open_ad_manager.h"

#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/ads/ad_networks.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/ads/firebase_ads_revenue_logger.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {
namespace first = platform::ads::first;
namespace {

constexpr double kExpiryHours = 4.0;
constexpr int kNetworkErrorCode = 2;

std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> slot;
  return slot;
}

// Shifts UTC by the zone offset: 120 minutes adds 7,200,000 ms. The load time is stored on this
// same clock, so the two can be subtracted.
std::int64_t LocalNowMs() {
  const engine::Clock& clock = SdkHost::engine().clock();
  const std::int64_t now = clock.UnixMillis();
  return now + static_cast<std::int64_t>(clock.UtcOffsetMinutes(now)) * 60'000;
}

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance() {
  std::unique_ptr<AppOpenAdManager>& slot = Slot();
  if (!slot) {
    // Runs whenever the slot is empty, so an instance created after a reset registers its own
    // reset again.
    SdkHost::RegisterReset("AppOpenAdManager", [] { Slot().reset(); });
    slot = std::make_unique<AppOpenAdManager>();
  }
  return slot.get();
}

AppOpenAdManager::AppOpenAdManager() {
  // Network callbacks reach these from the SDK's thread; they exist before the first load.
  // Without the SDK host (game tests without the SDK) nothing is ever loaded.
  if (!SdkHost::IsBound()) return;
  Common::VLMMainThreadDispatcher::Instance();
  // Stays null without the host; LoadAd and ShowAdIfAvailable take that as the sign to leave the
  // network alone.
  attribution_ = &MMP::MMPManager::Service();
  AdNetworks();
}

AppOpenAdManager::~AppOpenAdManager() = default;

// After a failure on the last unit this equals the waterfall's length until AdUnitId wraps it.
int AppOpenAdManager::currentIdIndex() const {
  std::lock_guard lock(mutex_);
  return currentIdIndex_;
}

int AppOpenAdManager::continuousNoFill() const {
  std::lock_guard lock(mutex_);
  return continuousNoFill_;
}

bool AppOpenAdManager::IsAdExpired() const {
  const double hours = static_cast<double>(LocalNowMs() - loadTimeMs_) / 3'600'000.0;
  // The limit itself still counts as fresh: 14,400,000 ms gives exactly 4.0 hours and is not
  // expired.
  return hours > kExpiryHours;
}

bool AppOpenAdManager::IsAdAvailable() const {
  std::lock_guard lock(mutex_);
  return ad != nullptr && !IsAdExpired();
}

std::string AppOpenAdManager::AdUnitId() {
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  if (settings == nullptr) return {};
  const auto& waterfall = settings->AndroidAdmobAppOpenWaterFall;
  if (waterfall.empty()) return settings->AndroidAdmobAppOpenId;
  std::lock_guard lock(mutex_);
  // With three units, index 3 wraps to 0. A success leaves the index alone, so the next load
  // starts with the unit that last delivered.
  if (currentIdIndex_ >= static_cast<int>(waterfall.size())) currentIdIndex_ = 0;
  return waterfall[static_cast<std::size_t>(currentIdIndex_)];
}

void AppOpenAdManager::LoadAd(ScreenOrientation orientation) {
  {
    std::lock_guard lock(mutex_);
    currentScreenOrientation = orientation;
  }
  LoadAd();
}

void AppOpenAdManager::LoadAd() {
  if (attribution_ == nullptr) return;
  // Cleared up front so that show requests made while this load is pending, with no ad stored, do
  // not start another one.
  lastLoadFailed.store(false);
  AdNetworks().first().LoadAppOpen(
      AdUnitId(), first::AdRequest{},
      [this](std::shared_ptr<first::AppOpenAd> loaded, const std::optional<first::AdError>& error) {
        if (loaded && !error) {
          std::lock_guard lock(mutex_);
          ad = std::move(loaded);
          continuousNoFill_ = 0;
          loadTimeMs_ = LocalNowMs();
          return;
        }
        // A callback with neither ad nor error gets code 0 and so counts as a failed unit.
        const first::AdError failure = error.value_or(first::AdError{0, "no ad returned"});
        engine::Log::Info("Failed to load the ad. (reason: " + failure.message + ")");
        lastLoadFailed.store(true);
        // A network error says nothing about the unit, so index and count stay put. lastLoadFailed
        // remains set, and the next show request that finds no ad loads again.
        if (failure.code == kNetworkErrorCode) return;
        bool again = false;
        {
          std::lock_guard lock(mutex_);
          ++currentIdIndex_;
          ++continuousNoFill_;
          const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
          const std::size_t length =
              settings != nullptr ? settings->AndroidAdmobAppOpenWaterFall.size() : 0;
          // With three units, the first and second failures retry and the third stops. Only a
          // success clears the count, so a later load that fails again stops after one try.
          again = length > 0 && static_cast<std::size_t>(continuousNoFill_) < length;
        }
        if (again) LoadAd();
      });
}

void AppOpenAdManager::LoadAdIfExpiredOrFailed() {
  bool load = false;
  {
    std::lock_guard lock(mutex_);
    // An empty slot alone is not enough: without a recorded failure, a load may still be under
    // way.
    load = (ad != nullptr && IsAdExpired()) || (ad == nullptr && lastLoadFailed.load());
  }
  if (load) LoadAd();
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> finishAction) {
  ++showRequests_;
  std::shared_ptr<first::AppOpenAd> shown;
  if (attribution_ != nullptr) {
    std::lock_guard lock(mutex_);
    // The absolute value keeps the distance meaningful if the clock was set back. 1999 ms is still
    // too soon; 2000 ms passes.
    const std::int64_t sinceFullscreen = std::llabs(
        SdkHost::engine().clock().UnixMillis() - AdsMediationController::LastFullscreenAdsShown());
    // A show already asked of the network keeps its finish action: a second request waits for
    // nothing and carries on at once.
    if (ad != nullptr && !IsAdExpired() && !isShowingAd.load() && !showInFlight_ &&
        !AdsMediationController::IsFullscreenAdsShowing() && sinceFullscreen > 1999) {
      onAdFinishAction = std::move(finishAction);
      shown = ad;
      // Covers the gap between Show and the opened event, when isShowingAd is still false and a
      // second request could overwrite the stored finish action.
      showInFlight_ = true;
    }
  }
  if (!shown) {
    LoadAdIfExpiredOrFailed();
    // finishAction was moved from only on the path that also set `shown`.
    // NOLINTNEXTLINE(bugprone-use-after-move)
    if (finishAction) finishAction();
    return;
  }
  // The handlers are held by the ad itself, so a strong pointer in them would form a cycle and
  // keep the ad alive.
  std::weak_ptr<first::AppOpenAd> weak = shown;
  shown->OnAdFullScreenContentClosed.Subscribe([this, weak] {
    engine::Log::Info("Closed app open ad");
    OnAdEnded(weak.lock());
    LoadAd();
    Common::VLMMainThreadDispatcher::Instance()->Enqueue([this] { InvokeOnAdFinished(); });
  });
  shown->OnAdFullScreenContentFailed.Subscribe([this, weak](const first::AdError& error) {
    engine::Log::Info("Failed to present the ad (reason: " + error.message + ")");
    OnAdEnded(weak.lock());
    Common::VLMMainThreadDispatcher::Instance()->Enqueue([this] { InvokeOnAdFinished(); });
    LoadAd();
  });
  shown->OnAdFullScreenContentOpened.Subscribe([this] { isShowingAd.store(true); });
  shown->OnAdImpressionRecorded.Subscribe([] {
    FirebaseAdsRevenueLogger::LogAOAShowSuccess(
        {{"ad_platform", "admob"}, {"placement", "default"}});
  });
  shown->OnAdPaid.Subscribe([this](const first::AdValue& value) { ReportPaid(value); });
  shown->Show();
}

void AppOpenAdManager::OnAdEnded(const std::shared_ptr<first::AppOpenAd>& shown) {
  {
    std::lock_guard lock(mutex_);
    // Clears the slot only if it still holds the ad that ended, so a newer one loaded meanwhile
    // survives.
    if (ad == shown) ad.reset();
    isShowingAd.store(false);
    showInFlight_ = false;
  }
  // A used ad reports nothing more (a repeated close would otherwise end the next show).
  if (shown) shown->Destroy();
}

void AppOpenAdManager::InvokeOnAdFinished() {
  std::function<void()> finished;
  {
    std::lock_guard lock(mutex_);
    // Taking the action out under the lock makes a second call find nothing. It runs after the
    // lock is released, so it may call back into this class.
    finished = std::exchange(onAdFinishAction, nullptr);
  }
  if (finished) finished();
}

void AppOpenAdManager::ReportPaid(const first::AdValue& value) {
  // The network reports millionths of a currency unit: 2,500,000 becomes 2.5.
  const double revenue = static_cast<double>(value.Value) / 1'000'000.0;
  platform::AttributionAdRevenue report("admob_sdk");
  report.setRevenue(revenue, value.CurrencyCode);
  attribution_->TrackAdRevenue(report);
  FirebaseAdsRevenueLogger::LogAdsRevenueEvent({{"ad_platform", "Admob"},
                                                {"ad_format", "app_open"},
                                                {"value", revenue},
                                                {"currency", value.CurrencyCode}});
}

}  // namespace VelmorFoundation::Ads
