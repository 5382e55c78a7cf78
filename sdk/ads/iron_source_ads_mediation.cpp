/*
 * Translates between the mediation SDK's agent and the events of the base adapter. Init subscribes
 * to the agent, and from then on shows go down to it and results come back through the handlers.
 * Fullscreen results are filtered by auction id under showMutex_, so a repeated callback is not
 * reported twice. Banners are steered by a few atomic flags that ShowBanner reads and the load
 * callbacks update, and impressions are passed on to attribution and Firebase.
 */
#include "sdk/ads/iron_source_ads_mediation.h"

#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/ads/ad_networks.h"
#include "sdk/ads/firebase_ads_revenue_logger.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/mmp/mmp_manager.h"

namespace VelmorFoundation::Ads {
namespace {

using platform::ads::second::AdInfo;
using platform::ads::second::BannerSize;

std::string AppKey() {
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings ? settings->AndroidIronSourceDevKey : std::string();
}

bool AdaptiveBannerSetting() {
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings != nullptr && settings->AdaptiveBannerEnabled;
}

// The cast to unsigned char matters: tolower has undefined behaviour for negative char values.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

IronSourceAdsMediation::IronSourceAdsMediation()
    : agent_(AdNetworks().second()), attribution_(MMP::MMPManager::Service()) {
  _isAdaptiveBanner.store(AdaptiveBannerSetting());
}

IronSourceAdsMediation::~IronSourceAdsMediation() = default;

void IronSourceAdsMediation::Init() {
  // The consent flag follows the consent flow (SetUserConsent); until it has answered it is
  // what the consent SDK already knows.
  agent_.SetConsent(AdNetworks().consent().ConsentGiven());
  agent_.ShouldTrackNetworkState(true);

  // The handlers are attached before agent_.Init below, so an event raised during initialisation
  // already finds them.
  agent_.onInterstitialAdClosed.Subscribe([this](const AdInfo& info) {
    if (ClaimOutcome(info)) InvokeOnInterstitialClosed();
  });
  agent_.onInterstitialAdLoadFailed.Subscribe([this](auto) { InvokeOnInterstitialLoadFailed(); });
  agent_.onInterstitialAdShowFailed.Subscribe([this](auto, const AdInfo& info) {
    if (ClaimOutcome(info)) InvokeOnInterstitialDisplayFailed();
  });
  agent_.onInterstitialAdReady.Subscribe(
      [this](const AdInfo& info) { InvokeOnInterstitialLoaded(info.adNetwork); });
  agent_.onInterstitialAdShowSucceeded.Subscribe([this](auto) { LogInterShowSuccessEvent(); });
  agent_.onRewardedAdClosed.Subscribe([this](const AdInfo& info) {
    if (ClaimOutcome(info)) InvokeOnRewardedClosed();
  });
  agent_.onRewardedAdShowFailed.Subscribe([this](auto, const AdInfo& info) {
    if (ClaimOutcome(info)) InvokeOnRewardedDisplayFailed();
  });
  agent_.onRewardedAdAvailable.Subscribe(
      [this](const AdInfo& info) { InvokeOnRewardedLoaded(info.adNetwork); });
  agent_.onRewardedAdOpened.Subscribe([this](const AdInfo& info) {
    std::lock_guard lock(showMutex_);
    lastOpenedRewarded_ = info.auctionId;
  });
  agent_.onRewardedAdUnavailable.Subscribe([] {});
  agent_.onRewardedAdRewarded.Subscribe([this](auto, const AdInfo& info) {
    if (!ClaimReward(info)) return;
    LogRewardedShowSuccessEvent();
    InvokeOnRewardedSuccess();
  });
  agent_.onBannerAdLoaded.Subscribe([this](auto) { OnBannerLoaded(); });
  agent_.onBannerAdLoadFailed.Subscribe([this](auto) { OnBannerLoadFailed(); });
  agent_.onImpressionDataReady.Subscribe(
      [this](const platform::ads::second::ImpressionData& data) { OnImpressionDataReady(data); });

  // Reads the setting again, as it may have become available since construction. It can only
  // switch adaptive size on, never off.
  if (AdaptiveBannerSetting()) _isAdaptiveBanner.store(true);
  agent_.SetPauseGame(true);
  // Only the fullscreen units start here; ShowBanner initialises the banner unit when it first
  // needs one.
  agent_.Init(AppKey(), {platform::ads::second::kInterstitialUnit,
                         platform::ads::second::kRewardedVideoUnit});
}

void IronSourceAdsMediation::SetUserConsent(bool consent) {
  agent_.SetConsent(consent);
}

void IronSourceAdsMediation::OnApplicationPause(bool paused) {
  agent_.OnApplicationPause(paused);
}

// ---- fullscreen ----

bool IronSourceAdsMediation::IsInterstitialAvailable() const {
  return agent_.IsInterstitialReady();
}

bool IronSourceAdsMediation::IsRewardedAdsAvailable() const {
  return agent_.IsRewardedVideoAvailable();
}

void IronSourceAdsMediation::LoadInterstitial() {
  agent_.LoadInterstitial();
}

// True only for the first close or show failure of an auction id. If "a1" closes and then reports
// a show failure, the second insert finds "a1" present and the failure is dropped. The lock is
// released before the caller raises its event.
bool IronSourceAdsMediation::ClaimOutcome(const AdInfo& info) {
  std::lock_guard lock(showMutex_);
  if (!ended_.insert(info.auctionId).second) {
    engine::Log::Info("ironSource: dropped a repeated close or show failure");
    return false;
  }
  return true;
}

// Rewards are tracked apart from closes, so a reward that arrives after its ad closed still
// counts, once, until the next rewarded show begins.
bool IronSourceAdsMediation::ClaimReward(const AdInfo& info) {
  std::lock_guard lock(showMutex_);
  // A reward arriving after the next rewarded show began belongs to no show any more.
  if (voidRewards_.contains(info.auctionId)) return false;
  return rewarded_.insert(info.auctionId).second;
}

void IronSourceAdsMediation::ShowInterstitial(const std::string& placement) {
  SetCurrentInterPlacement(placement);
  if (!agent_.IsInterstitialReady()) {
    // Nothing to show: the caller learns it now instead of waiting on the network.
    InvokeOnInterstitialDisplayFailed();
    return;
  }
  agent_.ShowInterstitial(placement);
}

void IronSourceAdsMediation::ShowRewardedAds(const std::string& placement) {
  SetCurrentRewardedPlacement(placement);
  if (!agent_.IsRewardedVideoAvailable()) {
    InvokeOnRewardedDisplayFailed();
    return;
  }
  {
    // Voids the reward of the ad opened last: if ad A was opened and a new show starts, a late
    // reward for A is refused. The lock's scope ends before ShowRewardedVideo because the handlers
    // take the same non-recursive mutex.
    std::lock_guard lock(showMutex_);
    if (!lastOpenedRewarded_.empty()) voidRewards_.insert(lastOpenedRewarded_);
  }
  agent_.ShowRewardedVideo(placement);
}

void IronSourceAdsMediation::ShowRewardedInterstitial(const std::string& placement) {
  ShowRewardedAds(placement);
}

// ---- banner ----

namespace {

// The callable is taken by value so that the coroutine keeps its own copy across the frame wait.
engine::Routine LoadBannerNextFrame(std::function<void()> load) {
  co_await engine::NextFrame();
  load();
}

}  // namespace

void IronSourceAdsMediation::ShowBanner(BannerPosition position, bool) {
  ShowBanner(position);
}

// Picks one of three ways. With nothing loaded and no reload due, it initialises the unit and
// loads. With a new position or a reload due, it destroys the old banner and loads a frame later.
// Otherwise it displays the banner it has. The position is stored last because the second test
// compares it with the previous one.
void IronSourceAdsMediation::ShowBanner(BannerPosition position) {
  _isBannerShowing.store(true);
  const bool top = position == BannerPosition::Top;
  if (!_isBannerLoaded.load() && !_needReload.load()) {
    agent_.Init(AppKey(), {platform::ads::second::kBannerUnit});
    LoadBannerAt(top);
  } else if (position != CurrentBannerPosition() || _needReload.load()) {
    agent_.DestroyBanner();
    Common::VLMMainThreadDispatcher::Instance()->Enqueue(
        LoadBannerNextFrame([this, top] { LoadBannerAt(top); }));
  } else {
    agent_.DisplayBanner();
  }
  SetCurrentBannerPosition(position);
}

void IronSourceAdsMediation::LoadBannerAt(bool top) {
  BannerSize size = BannerSize::Standard();
  if (_isAdaptiveBanner.load()) {
    const float width = static_cast<float>(platform::ads::first::kScreenWidthPx) /
                        platform::ads::first::kDisplayScale;
    // The adaptive width is the pixel width divided by the display scale, cut to a whole number:
    // 1080 pixels at a scale of 2.75 would give 392.
    size = BannerSize{static_cast<int>(width), 60, true};
  }
  agent_.LoadBanner(size, top ? platform::ads::second::BannerPosition::TOP
                              : platform::ads::second::BannerPosition::BOTTOM);
  // Checked again here because HideBanner may have run in the frame between the request and this
  // load.
  if (_isBannerShowing.load()) agent_.DisplayBanner();
  // Set when the load is requested, not when the banner arrives.
  _isBannerLoaded.store(true);
}

void IronSourceAdsMediation::HideBanner() {
  _isBannerShowing.store(false);
  agent_.HideBanner();
}

void IronSourceAdsMediation::DestroyBanner() {
  agent_.DestroyBanner();
  _isBannerLoaded.store(false);
}

// Counts standard-size loads: the first four raise the counter to 4, the fifth sets _needReload
// and returns it to 0. The next ShowBanner then fetches a fresh banner even at the same position.
// An adaptive load clears both. A banner that arrives after HideBanner is hidden at once.
void IronSourceAdsMediation::OnBannerLoaded() {
  if (!_isBannerShowing.load()) agent_.HideBanner();
  if (_isAdaptiveBanner.load()) {
    _consecutiveNormalBanners.store(0);
    _needReload.store(false);
  } else if (_consecutiveNormalBanners.load() + 1 == 5) {
    _needReload.store(true);
    _consecutiveNormalBanners.store(0);
  } else {
    ++_consecutiveNormalBanners;
    _needReload.store(false);
  }
  InvokeOnBannerLoaded();
}

// Switches to the other size but does not retry by itself; _needReload makes the next ShowBanner
// load with the new size.
void IronSourceAdsMediation::OnBannerLoadFailed() {
  _needReload.store(true);
  _isAdaptiveBanner.store(!_isAdaptiveBanner.load());
  if (_isBannerShowing.load()) agent_.DisplayBanner();
  InvokeOnBannerLoadFailed();
}

// ---- impressions ----

void IronSourceAdsMediation::OnImpressionDataReady(
    const platform::ads::second::ImpressionData& data) {
  // An impression without revenue is still reported, with a value of 0.
  const double revenue = data.revenue.value_or(0.0);
  if (Lower(data.adUnit) == "banner") LogBannerShowSuccessEvent();
  platform::AttributionAdRevenue report("ironsource_sdk");
  report.setRevenue(revenue, "USD");
  report.adRevenueNetwork = data.adNetwork;
  report.adRevenueUnit = data.adUnit;
  report.adRevenuePlacement = data.placement;
  attribution_.TrackAdRevenue(report);
  FirebaseAdsRevenueLogger::LogAdsRevenueEvent({{"ad_platform", "ironSource"},
                                                {"ad_source", data.adNetwork},
                                                {"ad_unit_name", data.instanceName},
                                                {"ad_format", data.adUnit},
                                                {"currency", "USD"},
                                                {"value", revenue},
                                                {"placement", data.placement}});
}

}  // namespace VelmorFoundation::Ads
