#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::ads {

// What one simulated fullscreen ad shows and how it ends. `on_closed(reward_earned)` runs on the
// thread that closes the ad (the main thread: a click or the headless timer).
struct FullscreenAdContent {
  std::string network;    // "first network" / "second network"
  std::string format;     // "Interstitial", "Rewarded", "Rewarded interstitial", "App open"
  std::string placement;  // may be empty
  std::string filled_by;  // the network that filled it (the mediation SDK names one)
  bool rewarded = false;
  double close_after_s = 5;   // the close button appears after this long
  double reward_after_s = 8;  // rewarded: viewing time that earns the reward
  std::function<void(bool reward_earned)> on_closed;
};

// A fullscreen ad on screen, as the window draws it.
struct FullscreenAdView {
  FullscreenAdContent content;
  double elapsed_s = 0;
  bool reward_earned = false;
  bool can_close() const { return elapsed_s >= content.close_after_s; }
};

// A banner or MREC view on screen, in canvas pixels (1080 x 1920, origin top-left).
struct BannerView {
  int id = 0;
  std::string network;
  std::string kind;  // "Banner", "Collapsible banner", "MREC"
  int x = 0, y = 0, width = 0, height = 0;
  bool visible = false;
};

// The consent form the consent SDK shows; `on_answer(accepted)` runs on the answering thread.
struct ConsentFormView {
  std::function<void(bool accepted)> on_answer;
  double elapsed_s = 0;
};

// The screen the simulated networks draw on: at most one fullscreen ad, the banner views and
// the consent form. The networks change it from their threads; the window reads a snapshot
// each frame and sends the player's clicks back. Guarded by one lock; callbacks run unlocked.
class AdStage {
 public:
  // False when a fullscreen ad is already up (the network then reports a show failure).
  bool Present(FullscreenAdContent content);
  std::optional<FullscreenAdView> Fullscreen() const;
  // Advances the ad's clock by `dt` real seconds; with `auto_close_after_s` set the ad closes
  // itself once it has been up that long (headless runs).
  void Advance(double dt, std::optional<double> auto_close_after_s);
  // The player's close button. Before the reward time a rewarded ad forfeits its reward.
  // Ignored until the countdown ended; `force` closes at once (the app shutting down, tests).
  bool CloseFullscreen(bool force = false);

  int AddBanner(BannerView view);  // returns the view's id
  void UpdateBanner(const BannerView& view);
  void RemoveBanner(int id);
  std::vector<BannerView> Banners() const;

  void OpenConsentForm(std::function<void(bool)> on_answer);
  bool ConsentFormOpen() const;
  void AnswerConsentForm(bool accepted);

  // Counts the changes to what the stage shows (a running ad's clock included), so a window
  // can tell a frame with nothing new from a snapshot's worth of locking and copying.
  std::uint64_t changes() const { return changes_.load(std::memory_order_acquire); }

 private:
  // With mutex_ held.
  void Changed() { changes_.fetch_add(1, std::memory_order_release); }

  mutable std::mutex mutex_;
  std::atomic<std::uint64_t> changes_{0};
  std::optional<FullscreenAdView> fullscreen_;
  std::vector<BannerView> banners_;
  int next_banner_id_ = 0;
  std::optional<ConsentFormView> consent_;
};

}  // namespace platform::ads
