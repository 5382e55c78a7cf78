/*
 * Loads and shows ads through the network SDK in sdk_ and reports their revenue. A fullscreen ad
 * waits in the field of its format once loaded, moves to onScreenAd_ when shown, and is destroyed
 * when it closes or fails to display. Banner and MREC views stay in their own fields and are
 * replaced when the position changes. Paid events from these formats meet in ReportPaid. mutex_
 * guards the ad fields, the banner state and the queue of early loads, and is released before an
 * ad is loaded or shown and before listeners are notified.
 */
#include "sdk/ads/admob_ads_mediation.h"

#include <random>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/ads/simulated_ad_networks.h"
#include "platform/attribution/attribution_service.h"
#include "sdk/ads/ad_networks.h"
#include "sdk/ads/firebase_ads_revenue_logger.h"
#include "sdk/foundation/config/velmor_app_settings_loader.h"
#include "sdk/foundation/data/vlm_data.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/sdk_host.h"

namespace VelmorFoundation::Ads {
namespace first = platform::ads::first;
namespace {

// While no settings are loaded, callers get a default-constructed object, so they can read fields
// without testing for null.
const Config::VelmorAppSettings& Settings() {
  static const Config::VelmorAppSettings kEmpty;
  const auto* settings = Config::VelmorAppSettingsLoader::AppSettings();
  return settings ? *settings : kEmpty;
}

}  // namespace

// Builds a random UUID of 36 characters, hence the 37-byte buffer with its terminator. The
// generator is shared by all callers, so both numbers are drawn under the lock.
std::string NewUuid() {
  static std::mutex mutex;
  static std::mt19937_64 rng{std::random_device{}()};
  std::uint64_t hi = 0, lo = 0;
  {
    std::lock_guard lock(mutex);
    hi = rng();
    lo = rng();
  }
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
  char text[37];
  // The first three groups come from hi and the last two from lo. For example, hi
  // 0x0123456789AB4DEF prints as 01234567-89ab-4def; the top 16 bits of lo give the fourth group
  // and its low 48 bits the fifth.
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48),
                static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

AdmobAdsMediation::AdmobAdsMediation()
    : sdk_(AdNetworks().first()),
      attribution_(MMP::MMPManager::Service()),
      currentCollapsibleUUID_(NewUuid()) {}

// Gives the number that LoadMrec casts to first::AdPosition. CenterLeft and CenterRight have none
// of their own and would get 6, the same as Center, so LoadMrec places those two by coordinates
// instead.
int AdmobAdsMediation::ConvertPosition(BannerPosition src) {
  switch (src) {
    case BannerPosition::Top:
      return 0;
    case BannerPosition::Bottom:
      return 1;
    case BannerPosition::Center:
      return 6;
    case BannerPosition::TopLeft:
      return 2;
    case BannerPosition::TopRight:
      return 3;
    case BannerPosition::BottomLeft:
      return 4;
    case BannerPosition::BottomRight:
      return 5;
    default:
      return 6;
  }
}

std::int64_t AdmobAdsMediation::NowSeconds() const {
  return SdkHost::engine().clock().UnixMillis() / 1000;
}

// ---- initialisation ----

void AdmobAdsMediation::Init() {
  // The status is not examined: whatever it says, the callback releases the queued loads.
  sdk_.Initialize([this](first::InitializationStatus) { InitAdsFormats(); });
}

// The flag is set before the queue is drained. A caller that still reads false under mutex_ has
// pushed its load before the final pass takes that lock, so the load is run. With the flag set
// after the drain, a load could arrive in between and stay in the queue.
void AdmobAdsMediation::InitAdsFormats() {
  isInitialized_.store(true);
  // Loads asked for while this runs also run, in order.
  for (std::size_t i = 0;; ++i) {
    // The action is copied out and run with the lock released, because the load itself takes
    // mutex_. Going by index keeps the loop valid when another load is pushed and the vector
    // reallocates.
    std::function<void()> action;
    {
      std::lock_guard lock(mutex_);
      if (i >= pendingActions_.size()) {
        pendingActions_.clear();
        return;
      }
      action = pendingActions_[i];
    }
    action();
  }
}

// Runs the load at once on the caller's thread when initialised, else leaves it for
// InitAdsFormats. The test and the push share one lock so that the drain cannot finish between
// them.
void AdmobAdsMediation::RunWhenInitialized(std::function<void()> load) {
  {
    std::lock_guard lock(mutex_);
    if (!isInitialized_.load()) {
      pendingActions_.push_back(std::move(load));
      return;
    }
  }
  load();
}

bool AdmobAdsMediation::IsInterstitialAvailable() const {
  std::lock_guard lock(mutex_);
  return interstitialAd_ != nullptr;
}
bool AdmobAdsMediation::IsRewardedAdsAvailable() const {
  std::lock_guard lock(mutex_);
  return rewardedAd_ != nullptr;
}
bool AdmobAdsMediation::IsRewardedInterstitialAvailable() const {
  std::lock_guard lock(mutex_);
  return rewardedInterstitialAd_ != nullptr;
}

// ---- fullscreen loads ----

namespace {

// Takes the ad out of `field` (destroying it) unless it is the one on screen, which must still
// report its close.
template <class Ad>
void Replace(std::shared_ptr<Ad>& field) {
  // Callers hold mutex_ while an ad is taken out of its field.
  if (field && !field->destroyed()) {
    // The field only ever holds an ad that has not been shown yet: a shown ad leaves it.
    field->Destroy();
  }
  field.reset();
}

template <class Ad>
void ClearIfSame(std::mutex& mutex, std::shared_ptr<Ad>& field, const std::shared_ptr<Ad>& ad) {
  std::lock_guard lock(mutex);
  if (field == ad) field.reset();
}

}  // namespace

// A loaded ad's handlers hold the ad itself until it is shown or destroyed: ads still waiting
// in their fields when the adapter goes are destroyed, or they would keep each other alive.
AdmobAdsMediation::~AdmobAdsMediation() {
  std::lock_guard lock(mutex_);
  Replace(interstitialAd_);
  Replace(rewardedAd_);
  Replace(rewardedInterstitialAd_);
  Replace(onScreenAd_);
}

void AdmobAdsMediation::LoadInterstitial() {
  RunWhenInitialized([this] { RequestInterstitial(); });
}

void AdmobAdsMediation::LoadRewardedAds() {
  RunWhenInitialized([this] { RequestRewarded(); });
}

// Empties the field, asks for a new ad, attaches its handlers and only then stores it. That order
// matters: once the ad is in interstitialAd_, a show on another thread may take it, and its events
// must already have their handlers.
void AdmobAdsMediation::RequestInterstitial() {
  {
    std::lock_guard lock(mutex_);
    Replace(interstitialAd_);
  }
  sdk_.LoadInterstitial(
      Settings().AndroidAdmobInterstitialId, first::AdRequest{},
      [this](std::shared_ptr<first::InterstitialAd> ad, auto error) {
        if (!ad || error) {
          InvokeOnInterstitialLoadFailed();
          return;
        }
        ad->OnAdFullScreenContentClosed.Subscribe([this, ad] {
          // A listener may start the next load from here. That does not touch this ad, since
          // ShowInterstitial has already moved it out of interstitialAd_.
          InvokeOnInterstitialClosed();
          ad->Destroy();
        });
        ad->OnAdFullScreenContentFailed.Subscribe([this, ad](auto) {
          InvokeOnInterstitialDisplayFailed();
          ad->Destroy();
        });
        ad->OnAdPaid.Subscribe([this](const first::AdValue& value) {
          ReportPaid("interstitial", value, CurrentInterPlacement());
        });
        ad->OnAdImpressionRecorded.Subscribe([this] { LogInterShowSuccessEvent(); });
        {
          std::lock_guard lock(mutex_);
          // Emptied a second time because loads can overlap. If two requests start before either
          // is answered, the second answer destroys the ad stored by the first instead of dropping
          // it with its handlers still holding it.
          Replace(interstitialAd_);
          interstitialAd_ = std::move(ad);
        }
        InvokeOnInterstitialLoaded("none");
      });
}

// Takes the same steps as RequestInterstitial, with the rewarded field, placement and
// notifications.
void AdmobAdsMediation::RequestRewarded() {
  {
    std::lock_guard lock(mutex_);
    Replace(rewardedAd_);
  }
  sdk_.LoadRewarded(
      Settings().AndroidAdmobRewardedId, first::AdRequest{},
      [this](std::shared_ptr<first::RewardedAd> ad, auto error) {
        if (!ad || error) {
          InvokeOnRewardedLoadFailed();
          return;
        }
        ad->OnAdFullScreenContentClosed.Subscribe([this, ad] {
          InvokeOnRewardedClosed();
          ad->Destroy();
        });
        ad->OnAdFullScreenContentFailed.Subscribe([this, ad](auto) {
          ad->Destroy();
          InvokeOnRewardedDisplayFailed();
        });
        ad->OnAdPaid.Subscribe([this](const first::AdValue& value) {
          ReportPaid("rewarded", value, CurrentRewardedPlacement());
        });
        ad->OnAdImpressionRecorded.Subscribe([this] { LogRewardedShowSuccessEvent(); });
        {
          std::lock_guard lock(mutex_);
          Replace(rewardedAd_);
          rewardedAd_ = std::move(ad);
        }
        InvokeOnRewardedLoaded("none");
      });
}

void AdmobAdsMediation::LoadRewardedInterstitial() {
  {
    std::lock_guard lock(mutex_);
    Replace(rewardedInterstitialAd_);
  }
  sdk_.LoadRewardedInterstitial(
      Settings().AndroidAdmobRewardedInterstitialId, first::AdRequest{},
      [this](std::shared_ptr<first::RewardedInterstitialAd> ad, auto error) {
        if (!ad || error) {
          InvokeOnRewardedInterstitialLoadFailed();
          return;
        }
        ad->OnAdFullScreenContentClosed.Subscribe([this, ad] {
          // Destroy drops this ad's handlers before the close is reported.
          ad->Destroy();
          InvokeOnRewardedInterstitialClosed();
        });
        ad->OnAdFullScreenContentFailed.Subscribe([this, ad](auto) {
          InvokeOnRewardedInterstitialDisplayFailed();
          ad->Destroy();
        });
        ad->OnAdPaid.Subscribe([this](const first::AdValue& value) {
          ReportPaid("rewarded_interstital", value, CurrentRewardedInterPlacement());
        });
        ad->OnAdImpressionRecorded.Subscribe([this] { LogRewardedInterShowSuccessEvent(); });
        {
          std::lock_guard lock(mutex_);
          Replace(rewardedInterstitialAd_);
          rewardedInterstitialAd_ = std::move(ad);
        }
        InvokeOnRewardedInterstitialLoaded();
      });
}

// ---- fullscreen shows ----

void AdmobAdsMediation::ShowInterstitial(const std::string& placement) {
  // Recorded before the show because the paid handler reads the placement back when the event
  // arrives.
  SetCurrentInterPlacement(placement);
  std::shared_ptr<first::InterstitialAd> ad;
  {
    std::lock_guard lock(mutex_);
    // Taking the ad out under the lock means two simultaneous shows cannot get the same one: the
    // second finds null and reports a display failure.
    ad = std::exchange(interstitialAd_, nullptr);
    if (ad) onScreenAd_ = ad;  // a shown ad is never replaced by a load
  }
  if (!ad) {
    InvokeOnInterstitialDisplayFailed();
    return;
  }
  ad->Show();
}

void AdmobAdsMediation::ShowRewardedAds(const std::string& placement) {
  SetCurrentRewardedPlacement(placement);
  std::shared_ptr<first::RewardedAd> ad;
  {
    std::lock_guard lock(mutex_);
    ad = std::exchange(rewardedAd_, nullptr);
    if (ad) onScreenAd_ = ad;
  }
  if (!ad) {
    InvokeOnRewardedDisplayFailed();
    return;
  }
  // The handler remembers the number of its own show. If this is show 7 and another one raises the
  // counter to 8, a late reward from 7 no longer matches and is dropped.
  const std::uint64_t show = ++showGeneration_;
  // An atomic cannot be copied into the handler, and copies of the handler must share one flag,
  // hence the shared_ptr. exchange returns the old value, so only the first reward reads false and
  // goes on.
  auto rewarded = std::make_shared<std::atomic<bool>>(false);
  ad->Show([this, show, rewarded](const first::Reward&) {
    // One reward per show, and none for a show that an earlier ad's late reward would reach.
    if (show != showGeneration_.load() || rewarded->exchange(true)) return;
    InvokeOnRewardedSuccess();
  });
}

void AdmobAdsMediation::ShowRewardedInterstitial(const std::string& placement) {
  SetCurrentRewardedInterPlacement(placement);
  std::shared_ptr<first::RewardedInterstitialAd> ad;
  {
    std::lock_guard lock(mutex_);
    ad = std::exchange(rewardedInterstitialAd_, nullptr);
    if (ad) onScreenAd_ = ad;
  }
  if (!ad) {
    InvokeOnRewardedInterstitialDisplayFailed();
    return;
  }
  // The counter is shared with ShowRewardedAds, so a show of either format also shuts out late
  // rewards from the other.
  const std::uint64_t show = ++showGeneration_;
  auto rewarded = std::make_shared<std::atomic<bool>>(false);
  ad->Show([this, show, rewarded](const first::Reward&) {
    if (show != showGeneration_.load() || rewarded->exchange(true)) return;
    InvokeOnRewardedInterstitialSuccess();
  });
}

// ---- banner ----

void AdmobAdsMediation::ShowBanner(BannerPosition position) {
  ShowBanner(position, false);
}

// Chooses between loading a first banner, replacing the current one and simply showing it again. A
// loaded banner is replaced when the position differs or a collapsible banner is asked for. The
// lock is taken in short stretches because LoadBanner takes it too.
void AdmobAdsMediation::ShowBanner(BannerPosition position, bool showCollapsibleBanner) {
  if (showCollapsibleBanner) {
    const std::int64_t now = NowSeconds();
    std::lock_guard lock(mutex_);
    // The id is renewed only when more than the interval has passed. With an interval of 30, an id
    // made at second 100 is kept through 130 and replaced from 131.
    if (now - lastCollapsibleTimestamp_ > Data::VLMData::CollapsibleBannerInterval()) {
      currentCollapsibleUUID_ = NewUuid();
      lastCollapsibleTimestamp_ = now;
    }
  }
  bool loaded = false;
  {
    std::lock_guard lock(mutex_);
    loaded = isBannerLoaded_;
  }
  if (!loaded) {
    LoadBanner(position);
  } else if (position != CurrentBannerPosition() || showCollapsibleBanner) {
    std::shared_ptr<first::BannerView> old;
    {
      std::lock_guard lock(mutex_);
      old = bannerView_;
      isBannerLoaded_ = false;
    }
    if (old) old->Destroy();  // also drops its paid, loaded, failed and impression handlers
    LoadBanner(position);
  }
  // Read again because LoadBanner may have just stored a new view.
  std::shared_ptr<first::BannerView> view = bannerView();
  if (view) view->Show();
  std::lock_guard lock(mutex_);
  isBannerShowing_ = true;
}

// Attaches the handlers and stores the view before starting the load, so an event raised by the
// load finds both in place. isBannerLoaded_ therefore means that a view has been requested, not
// that an ad has arrived; InvokeOnBannerLoaded reports the arrival.
void AdmobAdsMediation::LoadBanner(BannerPosition position) {
  // The adaptive width is in scaled units, not pixels: a screen 1080 pixels wide at scale 3 would
  // give 360.
  const first::AdSize size =
      Settings().AdaptiveBannerEnabled
          ? first::AdSize::AnchoredAdaptive(
                static_cast<int>(static_cast<float>(first::kScreenWidthPx) / first::kDisplayScale))
          : first::AdSize::Banner();
  // Only Bottom goes to the bottom edge; any other position, Center included, is placed at the
  // top.
  const bool bottom = position == BannerPosition::Bottom;
  auto view = sdk_.CreateBannerView(Settings().AndroidAdmobBannerId, size,
                                    bottom ? first::AdPosition::Bottom : first::AdPosition::Top);
  view->OnAdPaid.Subscribe(
      [this](const first::AdValue& value) { ReportPaid("banner", value, std::nullopt); });
  view->OnBannerAdLoaded.Subscribe([this] { InvokeOnBannerLoaded(); });
  view->OnBannerAdLoadFailed.Subscribe([this](auto) { InvokeOnBannerLoadFailed(); });
  view->OnAdImpressionRecorded.Subscribe([this] { LogBannerShowSuccessEvent(); });
  first::AdRequest request;
  {
    std::lock_guard lock(mutex_);
    request.Extras["collapsible_request_id"] = currentCollapsibleUUID_;
    request.Extras["collapsible"] = bottom ? "bottom" : "top";
    bannerView_ = view;
    isBannerLoaded_ = true;
  }
  view->LoadAd(request);
  SetCurrentBannerPosition(position);
}

// The view is kept and still counts as loaded, so a plain ShowBanner at the same position brings
// it back without a new load.
void AdmobAdsMediation::HideBanner() {
  std::shared_ptr<first::BannerView> view = bannerView();
  if (view) view->Hide();
  std::lock_guard lock(mutex_);
  isBannerShowing_ = false;
}

// bannerView_ goes on holding the destroyed view. Clearing isBannerLoaded_ is what makes the next
// ShowBanner load a fresh one.
void AdmobAdsMediation::DestroyBanner() {
  std::shared_ptr<first::BannerView> view = bannerView();
  if (!view) return;
  view->Destroy();
  std::lock_guard lock(mutex_);
  isBannerLoaded_ = false;
}

// Returns a shared copy, so the caller's view stays alive after the lock is released, even if
// LoadBanner replaces the field meanwhile.
std::shared_ptr<first::BannerView> AdmobAdsMediation::bannerView() const {
  std::lock_guard lock(mutex_);
  return bannerView_;
}

std::shared_ptr<first::BannerView> AdmobAdsMediation::mrecBannerView() const {
  std::lock_guard lock(mutex_);
  return mrecBannerView_;
}

std::string AdmobAdsMediation::currentCollapsibleUUID() const {
  std::lock_guard lock(mutex_);
  return currentCollapsibleUUID_;
}

// ---- MREC ----

void AdmobAdsMediation::ShowMrec(BannerPosition position) {
  // The flag and the position are copied under one lock so that they describe the same view.
  bool loaded = false;
  BannerPosition current = BannerPosition::Top;
  {
    std::lock_guard lock(mutex_);
    loaded = isMrecLoaded_;
    current = currentMrecPosition_;
  }
  if (!loaded) {
    LoadMrec(position);
  } else if (position != current) {
    std::shared_ptr<first::BannerView> old = mrecBannerView();
    if (old) old->Destroy();
    LoadMrec(position);
  }
  if (auto view = mrecBannerView()) view->Show();
}

void AdmobAdsMediation::LoadMrec(BannerPosition position) {
  std::shared_ptr<first::BannerView> view;
  const first::AdSize size = first::AdSize::MediumRectangle();
  if (position == BannerPosition::CenterLeft || position == BannerPosition::CenterRight) {
    // The side positions use pixel offsets. On a screen 1080 wide, CenterRight gets x = 270 and
    // CenterLeft gets max(0, -270) = 0, both at half the screen height.
    const int w = first::kScreenWidthPx, h = first::kScreenHeightPx;
    // A quarter-width offset to the left would put the MREC off screen: it stays at the edge.
    const int x = position == BannerPosition::CenterLeft ? std::max(0, -w / 4) : w / 4;
    view = sdk_.CreateBannerView(Settings().AndroidMrecBannerId, size, x, h / 2);
  } else {
    view = sdk_.CreateBannerView(Settings().AndroidMrecBannerId, size,
                                 static_cast<first::AdPosition>(ConvertPosition(position)));
  }
  // MREC revenue is reported under the format "banner", for which ReportPaid leaves the placement
  // out.
  view->OnAdPaid.Subscribe(
      [this](const first::AdValue& value) { ReportPaid("banner", value, std::nullopt); });
  view->OnAdImpressionRecorded.Subscribe([this] { LogMrecShowSuccessEvent(); });
  {
    // View, flag and position change together, since ShowMrec uses all three to decide whether to
    // reload.
    std::lock_guard lock(mutex_);
    mrecBannerView_ = view;
    isMrecLoaded_ = true;
    currentMrecPosition_ = position;
  }
  view->LoadAd(first::AdRequest{});
}

void AdmobAdsMediation::HideMrec() {
  if (auto view = mrecBannerView()) view->Hide();
}

// ---- revenue ----

void AdmobAdsMediation::ReportPaid(const std::string& adFormat, const first::AdValue& value,
                                   const std::optional<std::string>& placement) {
  // Value counts millionths of the currency unit, so 2500 becomes 0.0025. The same amount goes to
  // the attribution service and to the Firebase event.
  const double revenue = static_cast<double>(value.Value) / 1'000'000.0;
  platform::AttributionAdRevenue report("admob_sdk");
  report.setRevenue(revenue, value.CurrencyCode);
  attribution_.TrackAdRevenue(report);
  std::vector<Firebase::Parameter> parameters{{"ad_platform", "Admob"},
                                              {"ad_format", adFormat},
                                              {"value", revenue},
                                              {"currency", value.CurrencyCode}};
  // Fullscreen formats carry the placement even when none was set, as an empty string; banners
  // omit the parameter.
  if (adFormat != "banner") parameters.emplace_back("placement", placement.value_or(""));
  FirebaseAdsRevenueLogger::LogAdsRevenueEvent(std::move(parameters));
}

}  // namespace VelmorFoundation::Ads
