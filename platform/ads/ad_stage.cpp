/*
 * Keeps what the simulated networks have on screen and runs the stored callback when an ad or the
 * consent form ends. Present and OpenConsentForm store a callback with the view; Advance,
 * CloseFullscreen or AnswerConsentForm takes it out and runs it. The change counter is bumped
 * under mutex_, so a reader that sees a new count waits for that change to finish before it
 * copies.
 */
#include "platform/ads/ad_stage.h"

#include <algorithm>

namespace platform::ads {

bool AdStage::Present(FullscreenAdContent content) {
  std::lock_guard lock(mutex_);
  if (fullscreen_) return false;
  fullscreen_ = FullscreenAdView{std::move(content)};
  Changed();
  return true;
}

std::optional<FullscreenAdView> AdStage::Fullscreen() const {
  std::lock_guard lock(mutex_);
  return fullscreen_;
}

void AdStage::Advance(double dt, std::optional<double> auto_close_after_s) {
  // Callbacks are moved out here and run after the lock is released, since one that calls back
  // into the stage would otherwise lock mutex_ twice.
  std::function<void(bool)> close;
  bool earned = false;
  std::function<void(bool)> consent_answer;
  {
    std::lock_guard lock(mutex_);
    if (fullscreen_ || consent_) Changed();
    if (fullscreen_) {
      fullscreen_->elapsed_s += dt;
      if (fullscreen_->content.rewarded &&
          fullscreen_->elapsed_s >= fullscreen_->content.reward_after_s) {
        fullscreen_->reward_earned = true;
      }
      // Both limits must have passed: with a close button at 5 s and auto close at 9 s the ad ends
      // in the first step that reaches 9 s, and a reward due at 8 s is already marked above.
      if (auto_close_after_s && fullscreen_->elapsed_s >= *auto_close_after_s &&
          fullscreen_->can_close()) {
        close = std::move(fullscreen_->content.on_closed);
        earned = fullscreen_->reward_earned;
        fullscreen_.reset();
      }
    }
    if (consent_) {
      consent_->elapsed_s += dt;
      // auto_close_after_s only switches this on; the form waits a fixed second and is then
      // accepted.
      if (auto_close_after_s && consent_->elapsed_s >= 1.0) {
        consent_answer = std::move(consent_->on_answer);
        consent_.reset();
      }
    }
  }
  if (close) close(earned);
  if (consent_answer) consent_answer(true);
}

bool AdStage::CloseFullscreen(bool force) {
  std::function<void(bool)> close;
  bool earned = false;
  {
    std::lock_guard lock(mutex_);
    if (!fullscreen_ || (!force && !fullscreen_->can_close())) return false;
    close = std::move(fullscreen_->content.on_closed);
    earned = fullscreen_->reward_earned;
    fullscreen_.reset();
    Changed();
  }
  if (close) close(earned);
  return true;
}

int AdStage::AddBanner(BannerView view) {
  std::lock_guard lock(mutex_);
  view.id = ++next_banner_id_;
  banners_.push_back(view);
  Changed();
  return view.id;
}

void AdStage::UpdateBanner(const BannerView& view) {
  std::lock_guard lock(mutex_);
  for (BannerView& banner : banners_) {
    if (banner.id == view.id) banner = view;
  }
  Changed();
}

void AdStage::RemoveBanner(int id) {
  std::lock_guard lock(mutex_);
  if (std::erase_if(banners_, [id](const BannerView& b) { return b.id == id; }) > 0) Changed();
}

std::vector<BannerView> AdStage::Banners() const {
  std::lock_guard lock(mutex_);
  return banners_;
}

void AdStage::OpenConsentForm(std::function<void(bool)> on_answer) {
  std::lock_guard lock(mutex_);
  // A form already open is replaced, and its on_answer is dropped without being called.
  consent_ = ConsentFormView{std::move(on_answer)};
  Changed();
}

bool AdStage::ConsentFormOpen() const {
  std::lock_guard lock(mutex_);
  return consent_.has_value();
}

void AdStage::AnswerConsentForm(bool accepted) {
  std::function<void(bool)> answer;
  {
    std::lock_guard lock(mutex_);
    if (!consent_) return;
    answer = std::move(consent_->on_answer);
    consent_.reset();
    Changed();
  }
  if (answer) answer(accepted);
}

}  // namespace platform::ads
