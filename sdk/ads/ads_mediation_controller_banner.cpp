// Banner and MREC appearance stacks of AdsMediationController, and the banner adapter choice
// with its fallback between the two networks.
#include <algorithm>

#include "engine/core/log.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/data/vlm_data.h"

namespace VelmorFoundation::Ads {
namespace {

// Removes the newest entry pushed by `owner`; a destroyed owner matches nothing.
void PopNewest(std::vector<BannerAppearance>& stack, engine::GameObject* owner) {
  // Destroyed owners read as null, so without this check a null argument would match and remove
  // the entry of a destroyed owner.
  if (owner == nullptr) return;
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (it->ownerObject.get() == owner) {
      // A reverse iterator's base() points one past its element, hence the step before converting.
      // With three entries and a match on the newest, it.base() is end() and std::next(it).base()
      // is index 2, the entry to erase.
      stack.erase(std::next(it).base());
      return;
    }
  }
}

}  // namespace

bool AdsMediationController::CollapsibleBannerFallbackEnabled() const {
  return Data::VLMData::CollapsibelBannerFallbackEnabled();
}

void AdsMediationController::PushBannerAppearance(engine::GameObject* ownerObject,
                                                  BannerPosition position, bool show,
                                                  bool shouldShow, bool showCollapsibleBanner) {
  // One flag serves the whole stack, so the latest push or pop decides it for every entry. It must
  // be set before the update, which reads it.
  _shouldShowBanner = shouldShow;
  _bannerAppearances.emplace_back(ownerObject, position, show, showCollapsibleBanner);
  UpdateBannerAppearance();
}

void AdsMediationController::PopBannerAppearance(engine::GameObject* ownerObject, bool shouldShow) {
  // The flag is taken over and the banner refreshed even when the owner has no entry to remove.
  _shouldShowBanner = shouldShow;
  PopNewest(_bannerAppearances, ownerObject);
  UpdateBannerAppearance();
}

// The empty stack alone makes the update hide the banner; _shouldShowBanner keeps its value.
void AdsMediationController::ClearBannerAppearance() {
  _bannerAppearances.clear();
  UpdateBannerAppearance();
}

void AdsMediationController::PushMrecAppearance(engine::GameObject* ownerObject,
                                                BannerPosition position, bool show,
                                                bool shouldShow) {
  _shouldShowMrec = shouldShow;
  // The update for this stack reads only isShown and position, so the collapsible wish is fixed to
  // false.
  _mrecAppearances.emplace_back(ownerObject, position, show, false);
  UpdateMrecAppearance();
}

void AdsMediationController::PopMrecAppearance(engine::GameObject* ownerObject, bool shouldShow) {
  _shouldShowMrec = shouldShow;
  PopNewest(_mrecAppearances, ownerObject);
  UpdateMrecAppearance();
}

void AdsMediationController::ClearMrecAppearance() {
  _mrecAppearances.clear();
  UpdateMrecAppearance();
}

void AdsMediationController::UpdateBannerAppearance() {
  // Only the newest entry counts. If A pushes show and B then pushes hide, the banner is hidden
  // although A still wants it; popping B brings A's position back.
  if (!_bannerAppearances.empty() && _bannerAppearances.back().isShown && _shouldShowBanner) {
    const BannerAppearance& entry = _bannerAppearances.back();
    ShowBanner(entry.position, entry.showCollapsibleBanner);
  } else {
    HideBanner();
  }
}

void AdsMediationController::UpdateMrecAppearance() {
  if (!_mrecAppearances.empty() && _mrecAppearances.back().isShown && _shouldShowMrec) {
    admobMediation_->ShowMrec(_mrecAppearances.back().position);
  } else {
    admobMediation_->HideMrec();
  }
}

// Goes straight to the adapter and leaves the stack alone, so the next UpdateMrecAppearance
// applies the stack's state again.
void AdsMediationController::ShowMrec(BannerPosition position) {
  admobMediation_->ShowMrec(position);
}

void AdsMediationController::HideMrec() {
  admobMediation_->HideMrec();
}

void AdsMediationController::ShowBanner(BannerPosition position, bool showCollapsibleBanner) {
  BaseAdsMediation* banner = _bannerMediation.load();
  // The adapter is chosen on the first show and stored. Later shows reuse it without reading the
  // switch again, which also keeps a choice made by FallBackBanner.
  if (banner == nullptr) {
    banner =
        Data::VLMData::CollapsibleBannerEnabled() ? admobMediation_.get() : adsMediation_.get();
    _bannerMediation.store(banner);
  }
  banner->ShowBanner(position, showCollapsibleBanner);
  // Flag and position are remembered so that FallBackBanner can repeat the request on the other
  // network.
  _isBannerShowing.store(true);
  _lastBannerPosition.store(position);
}

void AdsMediationController::HideBanner() {
  // Before the first show no adapter is chosen and there is nothing to hide. The flag is cleared
  // either way, so a load failure arriving later does not bring the banner back.
  if (BaseAdsMediation* banner = _bannerMediation.load()) banner->HideBanner();
  _isBannerShowing.store(false);
}

void AdsMediationController::OnPrimaryBannerLoadFailed() {
  // The remote switches are read and the adapters called on the main thread.
  HandOff([this] {
    if (Data::VLMData::CollapsibleBannerEnabled() &&
        Data::VLMData::CollapsibelBannerFallbackEnabled()) {
      FallBackBanner(adsMediation_.get(), admobMediation_.get());
    }
  });
}

void AdsMediationController::OnAdmobBannerLoadFailed() {
  HandOff([this] {
    // Unlike the primary's failure, this direction needs only the fallback switch.
    if (Data::VLMData::CollapsibelBannerFallbackEnabled()) {
      FallBackBanner(admobMediation_.get(), adsMediation_.get());
    }
  });
}

void AdsMediationController::FallBackBanner(BaseAdsMediation* failed,
                                            BaseAdsMediation* replacement) {
  engine::Log::Info("Banner load failed; the banner moves to the other network");
  failed->DestroyBanner();
  // Stored even while the banner is hidden, so the next ShowBanner goes to the replacement.
  _bannerMediation.store(replacement);
  if (_isBannerShowing.load()) replacement->ShowBanner(_lastBannerPosition.load());
}

}  // namespace VelmorFoundation::Ads
