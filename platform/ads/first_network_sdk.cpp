/*
 * Simulates one ad network's SDK: loads, fullscreen shows and banner views. A load draws its
 * outcome from the simulation and posts the answer to the queue; a loaded ad then goes on the
 * stage through ShowAd, and the stage calls back when it closes. Queued show and banner events
 * hold weak references, so an object its owner has released goes silent. Banner views keep their
 * flags under mutex_ and copy their state to the stage through Sync.
 */
#include "platform/ads/first_network_sdk.h"

#include <utility>

#include "platform/ads/ad_simulation.h"

namespace platform::ads::first {
namespace {

constexpr char kNetwork[] = "first network";

AdError NoFill() {
  return {3, "No fill."};
}
AdError NetworkError() {
  return {2, "Network error: the device is offline."};
}

}  // namespace

// ---- fullscreen ads ----

FullscreenAd::FullscreenAd(AdSimulation& sim, std::string format, std::string ad_unit)
    : sim_(sim), format_(std::move(format)), ad_unit_(std::move(ad_unit)) {}

// Sets the flag first, so an event already queued finds the ad destroyed when it is released and
// raises nothing.
void FullscreenAd::Destroy() {
  destroyed_.store(true);
  // Handlers often hold the ad itself; dropping them ends that cycle.
  OnAdFullScreenContentOpened.Clear();
  OnAdFullScreenContentClosed.Clear();
  OnAdFullScreenContentFailed.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdPaid.Clear();
}

void FullscreenAd::RaiseIfAlive(const std::function<void()>& raise) {
  if (!destroyed()) raise();
}

// Settles at once whether the ad can be shown, then reports the result through queued events.
// Refusals go to OnAdFullScreenContentFailed; a shown ad gets its opened, impression and paid
// events posted now, and its closed and reward events when the stage calls on_closed.
void FullscreenAd::ShowAd(std::function<void(Reward)> on_reward) {
  std::weak_ptr<FullscreenAd> weak = weak_from_this();
  // Only the weak reference goes into the queued callback; `this` is used just for posting. An ad
  // released before its event comes is therefore skipped.
  auto deliver = [this, weak](const std::string& what, std::function<void(FullscreenAd&)> fn,
                              double delay) {
    sim_.Deliver(std::string(kNetwork) + " " + format_ + " " + what, delay,
                 [weak, fn = std::move(fn)] {
                   if (auto self = weak.lock()) self->RaiseIfAlive([&] { fn(*self); });
                 });
  };
  std::optional<AdError> refused;
  // The exchange lets one call through and refuses later ones. A first call that fails further
  // down also uses up the ad.
  if (destroyed() || shown_.exchange(true)) {
    refused = AdError{1, "The ad has already been shown or destroyed."};
  } else if (sim_.Chance(sim_.profile().show_failure_rate)) {
    refused = AdError{1, "Internal error while presenting the ad."};
  }
  if (!refused) {
    FullscreenAdContent content;
    content.network = kNetwork;
    content.format = format_;
    content.filled_by = kNetwork;
    // Read before on_reward is moved into on_closed below. Without a reward callback the stage
    // never marks a reward as earned, so the empty function is not called.
    content.rewarded = on_reward != nullptr;
    content.close_after_s = sim_.profile().ad_seconds;
    content.reward_after_s = sim_.profile().reward_seconds;
    AdSimulation* sim = &sim_;
    const std::string label = std::string(kNetwork) + " " + format_;
    content.on_closed = [sim, weak, on_reward = std::move(on_reward), label](bool earned) {
      auto closed = [weak] {
        if (auto self = weak.lock()) {
          self->RaiseIfAlive([&] { self->OnAdFullScreenContentClosed.Raise(); });
        }
      };
      // Unlike the closed event, the reward does not check the ad, so it still arrives after the
      // ad was destroyed or released.
      auto reward = [on_reward] {
        on_reward(Reward{});
      };
      // Both events have no delay, so post order puts the reward before or after the close. The
      // chance is drawn only for an earned reward.
      const bool reward_late = earned && sim->Chance(sim->profile().reward_after_close_rate);
      if (earned && !reward_late) sim->Deliver(label + " reward", 0, reward);
      sim->Deliver(label + " closed", 0, closed);
      if (reward_late) sim->Deliver(label + " reward", 0, reward);
    };
    // When another ad is up, the content is dropped and its on_closed never runs.
    if (!sim_.stage().Present(std::move(content))) {
      refused = AdError{1, "Another fullscreen ad is showing."};
    }
  }
  if (refused) {
    deliver(
        "failed to show",
        [err = *refused](FullscreenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(err); }, 0);
    return;
  }
  deliver(
      "opened", [](FullscreenAd& ad) { ad.OnAdFullScreenContentOpened.Raise(); }, 0.05);
  deliver(
      "impression", [](FullscreenAd& ad) { ad.OnAdImpressionRecorded.Raise(); }, 0.1);
  deliver(
      "paid",
      [micros = sim_.profile().paid_micros](FullscreenAd& ad) {
        ad.OnAdPaid.Raise(AdValue{micros, "USD"});
      },
      0.1);
}

// ---- loads ----

void MobileAds::Initialize(std::function<void(InitializationStatus)> on_complete) {
  sim_.Deliver(
      std::string(kNetwork) + " initialised", sim_.Latency(),
      [on_complete = std::move(on_complete)] { on_complete(InitializationStatus{}); }, false);
}

template <class Ad>
void MobileAds::Load(const std::string& format, const std::string& ad_unit,
                     std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)> on_loaded) {
  {
    std::lock_guard lock(log_mutex_);
    load_log_.push_back(format + ":" + ad_unit);
  }
  // The request is already in the log, but on_loaded is dropped without a call, so the caller gets
  // no answer at all.
  if (sim_.Chance(sim_.profile().never_answer_rate)) return;
  const std::string label = std::string(kNetwork) + " " + format + " load";
  if (!sim_.online()) {
    sim_.Deliver(label + " failed", sim_.Latency(),
                 [on_loaded] { on_loaded(nullptr, NetworkError()); });
  } else if (sim_.Chance(sim_.profile().fill_rate)) {
    // The queued callback shares ownership of the ad until the answer is delivered. make_shared
    // also gives ShowAd a working weak_from_this.
    auto ad = std::make_shared<Ad>(sim_, format, ad_unit);
    // Load answers come once; the flaky profile repeats show events.
    sim_.Deliver(
        label + "ed", sim_.Latency(), [on_loaded, ad] { on_loaded(ad, std::nullopt); }, false);
  } else {
    sim_.Deliver(label + " failed", sim_.Latency(), [on_loaded] { on_loaded(nullptr, NoFill()); });
  }
}

void MobileAds::LoadInterstitial(const std::string& ad_unit, const AdRequest&,
                                 InterstitialLoaded on_loaded) {
  Load<InterstitialAd>("Interstitial", ad_unit, std::move(on_loaded));
}
void MobileAds::LoadRewarded(const std::string& ad_unit, const AdRequest&,
                             RewardedLoaded on_loaded) {
  Load<RewardedAd>("Rewarded", ad_unit, std::move(on_loaded));
}
void MobileAds::LoadRewardedInterstitial(const std::string& ad_unit, const AdRequest&,
                                         RewardedInterstitialLoaded on_loaded) {
  Load<RewardedInterstitialAd>("Rewarded interstitial", ad_unit, std::move(on_loaded));
}
void MobileAds::LoadAppOpen(const std::string& ad_unit, const AdRequest&, AppOpenLoaded on_loaded) {
  Load<AppOpenAd>("App open", ad_unit, std::move(on_loaded));
}

std::vector<std::string> MobileAds::load_log() const {
  std::lock_guard lock(log_mutex_);
  return load_log_;
}

// Views must be owned by a shared_ptr, because LoadAd reaches them through weak_from_this; without
// an owner each load answer would be dropped.
std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& ad_unit, AdSize size,
                                                        AdPosition position) {
  return std::make_shared<BannerView>(sim_, ad_unit, size, position);
}
std::shared_ptr<BannerView> MobileAds::CreateBannerView(const std::string& ad_unit, AdSize size,
                                                        int x, int y) {
  return std::make_shared<BannerView>(sim_, ad_unit, size, x, y);
}

// ---- banner views ----

BannerView::BannerView(AdSimulation& sim, std::string ad_unit, AdSize size, AdPosition position)
    : sim_(sim), ad_unit_(std::move(ad_unit)), size_(size), position_(position) {
  Place();
}

BannerView::BannerView(AdSimulation& sim, std::string ad_unit, AdSize size, int x, int y)
    : sim_(sim), ad_unit_(std::move(ad_unit)), size_(size), x_(x), y_(y) {
  Place();
}

BannerView::~BannerView() {
  sim_.stage().RemoveBanner(stage_id_);
}

// Turns the size into pixels, settles the top-left corner and registers a view that stays
// invisible until Sync finds it loaded and shown. With explicit coordinates position_ is empty and
// x_ and y_ stay as given. On a screen 1080 wide, a w of 900 gives center (1080 - 900) / 2 = 90
// and right 180.
void BannerView::Place() {
  const int w = static_cast<int>(static_cast<float>(size_.Width) * kDisplayScale);
  const int h = static_cast<int>(static_cast<float>(size_.Height) * kDisplayScale);
  if (position_) {
    const int left = 0, center = (kScreenWidthPx - w) / 2, right = kScreenWidthPx - w;
    const int top = 0, middle = (kScreenHeightPx - h) / 2, bottom = kScreenHeightPx - h;
    switch (*position_) {
      case AdPosition::Top:
        x_ = center, y_ = top;
        break;
      case AdPosition::Bottom:
        x_ = center, y_ = bottom;
        break;
      case AdPosition::TopLeft:
        x_ = left, y_ = top;
        break;
      case AdPosition::TopRight:
        x_ = right, y_ = top;
        break;
      case AdPosition::BottomLeft:
        x_ = left, y_ = bottom;
        break;
      case AdPosition::BottomRight:
        x_ = right, y_ = bottom;
        break;
      case AdPosition::Center:
        x_ = center, y_ = middle;
        break;
    }
  }
  platform::ads::BannerView view;
  view.network = kNetwork;
  view.kind = size_.Width == 300 && size_.Height == 250 ? "MREC" : "Banner";
  view.x = x_, view.y = y_, view.width = w, view.height = h;
  stage_id_ = sim_.stage().AddBanner(view);
}

// UpdateBanner replaces the whole entry with the same id, so each field is filled again here. The
// lock covers only the request and the flags, and is released before the stage takes its own.
void BannerView::Sync() {
  platform::ads::BannerView view;
  view.id = stage_id_;
  view.network = kNetwork;
  view.kind = size_.Width == 300 && size_.Height == 250 ? "MREC" : "Banner";
  {
    std::lock_guard lock(mutex_);
    if (last_request_.Extras.count("collapsible")) view.kind = "Collapsible banner";
    view.visible = loaded_ && shown_ && !destroyed();
  }
  view.x = x_, view.y = y_;
  view.width = static_cast<int>(static_cast<float>(size_.Width) * kDisplayScale);
  view.height = static_cast<int>(static_cast<float>(size_.Height) * kDisplayScale);
  sim_.stage().UpdateBanner(view);
}

void BannerView::LoadAd(const AdRequest& request) {
  {
    std::lock_guard lock(mutex_);
    last_request_ = request;
  }
  std::weak_ptr<BannerView> weak = weak_from_this();
  const std::string label = std::string(kNetwork) + " banner";
  if (sim_.Chance(sim_.profile().never_answer_rate)) return;
  if (sim_.online() && sim_.Chance(sim_.profile().banner_fill_rate)) {
    const std::int64_t micros = sim_.profile().paid_micros;
    sim_.Deliver(
        label + " loaded", sim_.Latency(),
        [weak, micros] {
          auto self = weak.lock();
          if (!self || self->destroyed()) return;
          {
            std::lock_guard lock(self->mutex_);
            self->loaded_ = true;
          }
          // Sync locks mutex_ itself, so the block above has to end first.
          self->Sync();
          self->OnBannerAdLoaded.Raise();
          // Checked after the load event is raised, so a Hide or Destroy made by then also stops
          // the impression and the payment.
          if (self->visible()) {
            self->OnAdImpressionRecorded.Raise();
            self->OnAdPaid.Raise(AdValue{micros, "USD"});
          }
        },
        false);
  } else {
    // A failed load leaves loaded_ alone, so a banner filled earlier stays on screen.
    const AdError error = sim_.online() ? NoFill() : NetworkError();
    sim_.Deliver(
        label + " load failed", sim_.Latency(),
        [weak, error] {
          auto self = weak.lock();
          if (self && !self->destroyed()) self->OnBannerAdLoadFailed.Raise(error);
        },
        false);
  }
}

void BannerView::Show() {
  {
    std::lock_guard lock(mutex_);
    shown_ = true;
  }
  Sync();
}

void BannerView::Hide() {
  {
    std::lock_guard lock(mutex_);
    shown_ = false;
  }
  Sync();
}

// The flag goes first, so late load answers are ignored, and the final Sync turns the view
// invisible. Its entry stays on the stage until the destructor removes it.
void BannerView::Destroy() {
  destroyed_.store(true);
  OnBannerAdLoaded.Clear();
  OnBannerAdLoadFailed.Clear();
  OnAdImpressionRecorded.Clear();
  OnAdPaid.Clear();
  Sync();
}

AdRequest BannerView::last_request() const {
  std::lock_guard lock(mutex_);
  return last_request_;
}

bool BannerView::visible() const {
  std::lock_guard lock(mutex_);
  return loaded_ && shown_ && !destroyed_.load();
}

}  // namespace platform::ads::first
