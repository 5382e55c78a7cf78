/*
 * Simulates a mediation SDK's agent: a load fills the one slot its format has, a show empties that
 * slot, and outcomes reach subscribers as events raised from callbacks handed to sim_.Deliver.
 * Rewarded ads restart their own loading after Init, after a close and after a refused show.
 * Banners follow a separate path, where a generation number ties each answer to the load that
 * asked for it and SyncBanner copies the state to the stage. mutex_ guards the slots and the
 * banner state and is released before an event is raised, so handlers may call back into the
 * agent.
 */
#include "platform/ads/second_network_sdk.h"

#include <algorithm>
#include <memory>

#include "platform/ads/ad_simulation.h"
#include "platform/ads/first_network_sdk.h"

namespace platform::ads::second {
namespace {

constexpr char kNetwork[] = "second network";
// The networks the mediation SDK fills from.
constexpr const char* kFillers[] = {"ironSource", "UnityAds", "AppLovin", "Vungle"};

// Shifts the first character by the distance between 'a' and 'A', so it has to be a lower-case
// ASCII letter: "rewarded_video" becomes "Rewarded_video".
std::string Capitalised(std::string unit) {
  if (!unit.empty()) unit[0] = static_cast<char>(unit[0] - 'a' + 'A');
  return unit;
}

}  // namespace

// Records each call's unit list, but only the first call that lists kRewardedVideoUnit starts a
// load. The app key is ignored.
void MediationAgent::Init(const std::string&, const std::vector<std::string>& ad_units) {
  bool start_rewarded = false;
  {
    std::lock_guard lock(mutex_);
    init_calls_.push_back(ad_units);
    if (std::find(ad_units.begin(), ad_units.end(), kRewardedVideoUnit) != ad_units.end() &&
        !rewarded_inited_) {
      rewarded_inited_ = start_rewarded = true;
    }
  }
  // StartLoad locks mutex_, which is not recursive, so it has to run after the block above has
  // released it.
  if (start_rewarded) StartLoad(Format::kRewarded);
}

std::vector<std::vector<std::string>> MediationAgent::init_calls() const {
  std::lock_guard lock(mutex_);
  return init_calls_;
}

// Reads nothing guarded by mutex_, so callers need not hold it. For "interstitial" filled by
// Vungle, instanceName becomes "Vungle Interstitial".
AdInfo MediationAgent::NewAd(const char* unit) {
  AdInfo info;
  info.auctionId = "auction-" + std::to_string(sim_.NextId());
  info.adUnit = unit;
  // The result indexes kFillers, so the argument has to change along with the number of entries
  // there.
  info.adNetwork = kFillers[sim_.Pick(4)];
  info.instanceName = info.adNetwork + " " + Capitalised(unit);
  return info;
}

void MediationAgent::StartLoad(Format format) {
  const bool interstitial = format == Format::kInterstitial;
  {
    std::lock_guard lock(mutex_);
    Slot& slot = interstitial ? interstitial_ : rewarded_;
    // A format has at most one load running and one ad waiting; a further request returns without
    // an event. Test and set share one lock, so two threads cannot both start a load.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
  }
  const std::string label =
      std::string(kNetwork) + (interstitial ? " interstitial" : " rewarded") + " load";
  if (sim_.Chance(sim_.profile().never_answer_rate)) {
    // The answer is lost; the SDK takes a later request again.
    std::lock_guard lock(mutex_);
    (interstitial ? interstitial_ : rewarded_).loading = false;
    return;
  }
  // The outcome is settled when the load is requested, not when its answer is delivered. Going
  // offline in between does not turn a fill into a failure.
  const bool filled = sim_.online() && sim_.Chance(sim_.profile().fill_rate);
  const AdInfo info = NewAd(interstitial ? "interstitial" : "rewarded_video");
  const Error error =
      sim_.online() ? Error{509, "No ads to show"} : Error{520, "No internet connection"};
  // A repeated answer repeats the event only: the SDK holds one ad per load.
  auto answered = std::make_shared<std::atomic<bool>>(false);
  // The label ends in "loaded" or "load failed", because "ed" or " failed" is added to "load". The
  // callback captures this, so the queue must stop before the agent is destroyed.
  sim_.Deliver(
      label + (filled ? "ed" : " failed"), sim_.Latency(),
      [this, interstitial, filled, info, error, answered] {
        // exchange returns the previous value, so only the first run touches the slot. Without
        // this, a repeated answer could put back an ad that was already shown, or clear the
        // loading flag of a newer load.
        if (!answered->exchange(true)) {
          std::lock_guard lock(mutex_);
          Slot& slot = interstitial ? interstitial_ : rewarded_;
          slot.loading = false;
          if (filled) slot.ready = info;
        }
        if (interstitial) {
          if (filled)
            onInterstitialAdReady.Raise(info);
          else
            onInterstitialAdLoadFailed.Raise(error);
        } else {
          if (filled)
            onRewardedAdAvailable.Raise(info);
          else
            onRewardedAdUnavailable.Raise();
        }
      },
      filled);
}

void MediationAgent::LoadInterstitial() {
  StartLoad(Format::kInterstitial);
}

bool MediationAgent::IsInterstitialReady() const {
  std::lock_guard lock(mutex_);
  return interstitial_.ready.has_value();
}

// Returns what was true before any load it starts, so the call that triggers a load still reports
// false. Until Init has listed the rewarded unit, asking starts nothing.
bool MediationAgent::IsRewardedVideoAvailable() {
  bool start = false;
  bool available = false;
  {
    std::lock_guard lock(mutex_);
    available = rewarded_.ready.has_value();
    start = rewarded_inited_ && !available && !rewarded_.loading;
  }
  if (start) StartLoad(Format::kRewarded);
  return available;
}

void MediationAgent::ShowInterstitial(const std::string& placement) {
  Show(Format::kInterstitial, placement);
}

void MediationAgent::ShowRewardedVideo(const std::string& placement) {
  Show(Format::kRewarded, placement);
}

void MediationAgent::Show(Format format, const std::string& placement) {
  const bool interstitial = format == Format::kInterstitial;
  std::optional<AdInfo> ad;
  {
    std::lock_guard lock(mutex_);
    Slot& slot = interstitial ? interstitial_ : rewarded_;
    // The ad is taken out under the same lock that reads it, so two shows cannot use one ad. It is
    // spent even if the show is refused below.
    ad = slot.ready;
    slot.ready.reset();
  }
  const std::string label = std::string(kNetwork) + (interstitial ? " interstitial" : " rewarded");
  std::optional<Error> refused;
  if (!ad) {
    refused = Error{509, "Show called with no ad loaded"};
    // The failure event carries an AdInfo, so one is made up here; its auctionId belongs to no
    // load. This also means ad holds a value on every path below.
    ad = NewAd(interstitial ? "interstitial" : "rewarded_video");
  } else if (sim_.Chance(sim_.profile().show_failure_rate)) {
    refused = Error{1036, "Show failed"};
  }
  if (!refused) {
    FullscreenAdContent content;
    content.network = kNetwork;
    content.format = interstitial ? "Interstitial" : "Rewarded";
    content.placement = placement;
    content.filled_by = ad->adNetwork;
    content.rewarded = !interstitial;
    content.close_after_s = sim_.profile().ad_seconds;
    content.reward_after_s = sim_.profile().reward_seconds;
    const AdInfo info = *ad;
    content.on_closed = [this, interstitial, info, placement, label](bool earned) {
      // A late reward is queued after the closed event instead of before it, so subscribers have
      // to cope with both orders.
      const bool reward_late = earned && sim_.Chance(sim_.profile().reward_after_close_rate);
      auto reward = [this, info, placement] {
        onRewardedAdRewarded.Raise(Placement{placement}, info);
      };
      if (earned && !reward_late) sim_.Deliver(label + " rewarded", 0, reward);
      sim_.Deliver(label + " closed", 0, [this, interstitial, info] {
        if (interstitial)
          onInterstitialAdClosed.Raise(info);
        else
          onRewardedAdClosed.Raise(info);
      });
      if (reward_late) sim_.Deliver(label + " rewarded", 0, reward);
      if (!interstitial) StartLoad(Format::kRewarded);  // the SDK reloads rewarded by itself
    };
    // The stage can still turn the ad down here, which joins the same refusal path as the two
    // cases above.
    if (!sim_.stage().Present(std::move(content))) refused = Error{1036, "Another ad is showing"};
  }
  if (refused) {
    sim_.Deliver(label + " show failed", 0, [this, interstitial, err = *refused, info = *ad] {
      if (interstitial)
        onInterstitialAdShowFailed.Raise(err, info);
      else
        onRewardedAdShowFailed.Raise(err, info);
    });
    // The refused show emptied the slot, so a replacement is requested. If a load is already
    // running, StartLoad simply returns.
    if (!interstitial) StartLoad(Format::kRewarded);
    return;
  }
  const AdInfo info = *ad;
  // Revenue is converted from micro-units to whole units: 5000 micros become 0.005.
  ImpressionData impression{interstitial ? "Interstitial" : "Rewarded_video", info.adNetwork,
                            info.instanceName, placement,
                            static_cast<double>(sim_.profile().paid_micros) / 1e6};
  sim_.Deliver(label + " opened", 0.05, [this, interstitial, info] {
    if (interstitial)
      onInterstitialAdOpened.Raise(info);
    else
      onRewardedAdOpened.Raise(info);
  });
  if (interstitial) {
    sim_.Deliver(label + " show succeeded", 0.05,
                 [this, info] { onInterstitialAdShowSucceeded.Raise(info); });
  }
  sim_.Deliver(label + " impression", 0.1,
               [this, impression] { onImpressionDataReady.Raise(impression); });
}

// ---- banner ----

void MediationAgent::LoadBanner(BannerSize size, BannerPosition position) {
  ++banner_loads_;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    banner_size_ = size;
    banner_position_ = position;
    // The old banner goes at once, so nothing is visible until the new answer arrives, and a
    // failed load does not bring it back.
    banner_.reset();
    generation = ++banner_generation_;
  }
  SyncBanner();
  const bool filled = sim_.online() && sim_.Chance(sim_.profile().banner_fill_rate);
  // Unlike StartLoad, there is no loading flag to clear: a later LoadBanner is accepted at any
  // time.
  if (sim_.Chance(sim_.profile().never_answer_rate)) return;
  const AdInfo info = NewAd("banner");
  const std::int64_t micros = sim_.profile().paid_micros;
  sim_.Deliver(
      std::string(kNetwork) + " banner " + (filled ? "loaded" : "load failed"), sim_.Latency(),
      [this, filled, info, generation, micros] {
        bool displayed = false;
        {
          std::lock_guard lock(mutex_);
          // If a load with generation 1 is followed by one with generation 2, the first answer
          // finds 1 != 2 and is dropped without an event.
          if (generation != banner_generation_) return;  // destroyed or replaced
          if (filled) banner_ = info;
          displayed = banner_displayed_;
        }
        SyncBanner();
        if (!filled) {
          onBannerAdLoadFailed.Raise(Error{509, "No banner to show"});
          return;
        }
        onBannerAdLoaded.Raise(info);
        // An impression is reported only if display was switched on when the answer arrived.
        if (displayed) {
          onImpressionDataReady.Raise(ImpressionData{"Banner", info.adNetwork, info.instanceName,
                                                     "DefaultBanner",
                                                     static_cast<double>(micros) / 1e6});
        }
      },
      false);
}

// The flag is independent of loading: set before a banner exists, it makes the banner appear as
// soon as it is filled.
void MediationAgent::DisplayBanner() {
  {
    std::lock_guard lock(mutex_);
    banner_displayed_ = true;
  }
  SyncBanner();
}

void MediationAgent::HideBanner() {
  {
    std::lock_guard lock(mutex_);
    banner_displayed_ = false;
  }
  SyncBanner();
}

void MediationAgent::DestroyBanner() {
  ++banner_destroys_;
  {
    std::lock_guard lock(mutex_);
    banner_.reset();
    banner_size_.reset();
    // Makes answers still in the queue stale, so a destroyed banner cannot reappear.
    ++banner_generation_;
  }
  SyncBanner();
}

std::optional<BannerSize> MediationAgent::last_banner_size() const {
  std::lock_guard lock(mutex_);
  return banner_size_;
}

// Keeps its value after DestroyBanner, which clears the size but not the position.
std::optional<BannerPosition> MediationAgent::last_banner_position() const {
  std::lock_guard lock(mutex_);
  return banner_position_;
}

bool MediationAgent::banner_visible() const {
  std::lock_guard lock(mutex_);
  return banner_.has_value() && banner_displayed_;
}

// Turns the banner state into screen pixels. A standard 320x50 banner at scale 2 is 640x100, so x
// = (1080 - 640) / 2 = 220 and, at the bottom, y = 1920 - 100 = 1820. An unset position counts as
// bottom.
void MediationAgent::SyncBanner() {
  platform::ads::BannerView view;
  view.network = kNetwork;
  view.kind = "Banner";
  int stage_id = 0;
  {
    std::lock_guard lock(mutex_);
    view.visible = banner_.has_value() && banner_displayed_;
    const BannerSize size = banner_size_.value_or(BannerSize::Standard());
    view.width = static_cast<int>(static_cast<float>(size.width) * first::kDisplayScale);
    view.height = static_cast<int>(static_cast<float>(size.height) * first::kDisplayScale);
    view.x = (first::kScreenWidthPx - view.width) / 2;
    view.y = banner_position_ == BannerPosition::TOP ? 0 : first::kScreenHeightPx - view.height;
    // Id 0 means not yet registered. Registering under the lock keeps two threads from adding two
    // entries; the same entry is then reused by later banners and is only made invisible on
    // destroy.
    if (banner_stage_id_ == 0) banner_stage_id_ = sim_.stage().AddBanner(view);
    stage_id = banner_stage_id_;
  }
  view.id = stage_id;
  sim_.stage().UpdateBanner(view);
}

}  // namespace platform::ads::second
