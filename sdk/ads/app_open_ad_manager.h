#pragma once

#include <functional>
#include <memory>

namespace VelmorFoundation::Ads {

// App-open ads at start-up and on returning to the app. Until the ad networks are wired in no
// app-open ad is ever loaded: ShowAdIfAvailable runs its finish action at once, so the caller
// carries on exactly as it does when no ad is ready.
class AppOpenAdManager {
 public:
  // Created on first use; SdkHost::ResetForTests drops it.
  static AppOpenAdManager* Instance();

  bool IsAdAvailable() const { return false; }
  bool LastLoadFailed() const { return false; }
  // Runs `onFinish` when the ad has closed or could not be shown.
  void ShowAdIfAvailable(std::function<void()> onFinish);

  // How many times an ad was asked for (for tests and logs).
  int showRequests() const { return show_requests_; }

 private:
  int show_requests_ = 0;
};

}  // namespace VelmorFoundation::Ads
