/*
 * Runs the consent flow and the load, show and retry cycle of fullscreen ads on top of two network
 * adapters. A show parks the caller's callbacks in slots under mutex_, raises the fullscreen flag
 * if an ad is ready and calls the adapter; the adapter's later event empties the slots, clears the
 * flag and sends the outcome to the main thread. A filled slot or a raised flag turns further
 * shows away, so a path that ends a show has to clear both. Awake must come first, because it
 * builds the adapters that the load and show operations use unchecked.
 */
#include "sdk/ads/ads_mediation_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "platform/ads/simulated_ad_networks.h"
#include "sdk/ads/ad_networks.h"
#include "sdk/ads/admob_ads_mediation.h"
#include "sdk/ads/app_open_ad_manager.h"
#include "sdk/ads/iron_source_ads_mediation.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "sdk/foundation/data/vlm_data.h"
#include "sdk/foundation/firebase/firebase_manager.h"
#include "sdk/foundation/mmp/mmp_manager.h"
#include "sdk/foundation/sdk_host.h"
#include "sdk/foundation/velmor_constants.h"

namespace VelmorFoundation::Ads {
namespace {

// Set while a show request is inside its adapter call on the main thread: an outcome the
// adapter reports at once then reaches the caller after the call returns, never inside it.
thread_local int t_showCallDepth = 0;

// Keeps the depth raised until the enclosing block is left by any route, an exception included.
// The counter is thread-local, so events arriving meanwhile on another thread are unaffected. A
// count lets scopes nest: when an inner show returns, depth 2 falls to 1 and OnMainThread still
// answers false.
struct ShowCallScope {
  ShowCallScope() { ++t_showCallDepth; }
  ~ShowCallScope() { --t_showCallDepth; }
};

// Empties a callback slot and returns what it held. The explicit null is needed because a
// moved-from std::function has an unspecified state, and the busy checks read a non-empty slot as
// a show in progress. Callers hold mutex_, so of two competing events the first gets the callback
// and the second gets an empty one.
template <class T>
T Take(T& slot) {
  T taken = std::move(slot);
  slot = nullptr;
  return taken;
}

}  // namespace

// These statics outlive any one controller, so the reset registered in Instance has to put all
// three back to their starting values.
std::atomic<AdsMediationController*> AdsMediationController::s_instance{nullptr};
std::atomic<bool> AdsMediationController::isFullScreenAdsShowing{false};
std::atomic<std::int64_t> AdsMediationController::lastFullscreenAdsShown{0};

AdsMediationController* AdsMediationController::Instance() {
  // The acquire load pairs with the release store below, so a thread that gets the pointer also
  // sees the object as it was when published.
  if (AdsMediationController* existing = s_instance.load(std::memory_order_acquire)) {
    return existing;
  }
  // Registered before the pointer is stored below, so the cleanup is in place first. It only
  // resets the statics and does not destroy the controller.
  SdkHost::RegisterReset("AdsMediationController", [] {
    s_instance.store(nullptr, std::memory_order_release);
    isFullScreenAdsShowing.store(false);
    lastFullscreenAdsShown.store(0);
  });
  engine::Engine& engine = SdkHost::engine();
  AdsMediationController* controller = engine.FindObjectOfType<AdsMediationController>();
  if (controller == nullptr) {
    controller =
        engine.CreateObject("AdsMediationController")->AddComponent<AdsMediationController>();
  }
  // The controller may already have stored itself in Awake; writing the same pointer again changes
  // nothing.
  s_instance.store(controller, std::memory_order_release);
  return controller;
}

bool AdsMediationController::HasInstance() {
  return s_instance.load(std::memory_order_acquire) != nullptr;
}

std::int64_t AdsMediationController::MilisecondsFromLastFullscreenAdsShown() {
  engine::Engine* engine = SdkHost::TryEngine();
  const std::int64_t now = engine != nullptr ? engine->clock().UnixMillis() : 0;
  // With a last close at 970000 and a clock at 1000000 this gives 30000. Before the first
  // fullscreen ad the stored time is 0, so the result is the whole Unix time and any cooldown
  // counts as over. Without an engine now is 0, so the result is zero or negative.
  return now - lastFullscreenAdsShown.load();
}

// ---- life ----

void AdsMediationController::Awake() {
  AdsMediationController* expected = nullptr;
  // Claims the slot only while it is empty, so a second controller waking later does not displace
  // the first.
  s_instance.compare_exchange_strong(expected, this, std::memory_order_acq_rel);
  // Cached because MarkLastFullscreenAdsShown needs the clock inside adapter events, which may run
  // on a network thread.
  clock_ = &engine().clock();
  // What network callbacks reach from their threads is created here, on the main thread.
  Common::VLMMainThreadDispatcher::Instance();
  Firebase::FirebaseManager::Instance();
  MMP::MMPManager::Service();
  AdNetworks();
  // Has to follow the lines above: from here on the adapters are running, and their handlers use
  // clock_ and the dispatcher.
  Init();
  // The first app-open ad is requested once, as the SDK starts.
  AppOpenAdManager::Instance()->LoadAd(ScreenOrientation::Portrait);
  // Ad state (what is loaded, when the last fullscreen ad closed) lasts for the whole process.
  engine().DontDestroyOnLoad(&gameObject());
}

void AdsMediationController::Start() {
  // Until this runs, mainThread holds the default thread id, which matches no running thread.
  // OnMainThread is then false everywhere and HandOff queues even work that was raised on the main
  // thread.
  mainThread.store(std::this_thread::get_id());
}

void AdsMediationController::OnDestroy() {
  AdsMediationController* self = this;
  // Clears the pointer only if it still names this object, so destroying a surplus controller
  // leaves the registered one in place.
  s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
  // Network callbacks still queued must find no adapter listening.
  if (auto* networks = engine().service<platform::ads::SimulatedAdNetworks>()) {
    networks->queue().Stop();
  }
}

void AdsMediationController::OnApplicationPause(bool paused) {
  // Only the primary adapter is told. The check covers a pause that arrives before Init has built
  // it.
  if (adsMediation_) adsMediation_->OnApplicationPause(paused);
}

// Neither adapter is asked for an ad here. The first loads come from InitInterstitial,
// InitRewardedAds and InitRewardedInterstitialAds, which count on the handlers being attached by
// then to record the result and to retry.
void AdsMediationController::Init() {
  adsMediation_ = std::make_unique<IronSourceAdsMediation>();
  adsMediation_->Init();
  SubscribePrimary();
  admobMediation_ = std::make_unique<AdmobAdsMediation>();
  admobMediation_->Init();
  SubscribeAdmob();
}

// The handlers capture this, so events must stop before the controller goes away. An
// interstitial's close and display failure share one handler with a bool, because its caller gave
// one callback; a rewarded ad has two callbacks and so needs two handlers.
void AdsMediationController::SubscribePrimary() {
  BaseAdsMediation& a = *adsMediation_;
  a.OnInterstitialClosed().Subscribe([this] { OnInterstitialEnded(true); });
  a.OnInterstitialDisplayFailed().Subscribe([this] { OnInterstitialEnded(false); });
  a.OnInterstitialLoadFailed().Subscribe([this] { OnInterstitialLoadFailed(); });
  a.OnInterstitialLoaded().Subscribe([this](const std::string& n) { OnInterstitialLoaded(n); });
  a.OnRewardedClosed().Subscribe([this] { OnRewardedClosed(); });
  a.OnRewardedDisplayFailed().Subscribe([this] { OnRewardedDisplayFailed(); });
  a.OnRewardedLoaded().Subscribe([this](const std::string& n) { OnRewardedLoaded(n); });
  a.OnRewardedLoadFailed().Subscribe([this] { OnRewardedLoadFailed(); });
  a.OnRewardedSuccess().Subscribe([this] { OnRewardedSuccess(); });
  a.OnBannerLoaded().Subscribe([] {});
  a.OnBannerLoadFailed().Subscribe([this] { OnPrimaryBannerLoadFailed(); });
}

// Takes only banner and rewarded interstitial events from this adapter; its interstitial and plain
// rewarded events get no handler here.
void AdsMediationController::SubscribeAdmob() {
  BaseAdsMediation& a = *admobMediation_;
  a.OnBannerLoaded().Subscribe([] {});
  a.OnBannerLoadFailed().Subscribe([this] { OnAdmobBannerLoadFailed(); });
  a.OnRewardedInterstitialClosed().Subscribe([this] { OnRewardedInterstitialClosed(); });
  a.OnRewardedInterstitialDisplayFailed().Subscribe(
      [this] { OnRewardedInterstitialDisplayFailed(); });
  a.OnRewardedInterstitialLoaded().Subscribe([this] { OnRewardedInterstitialLoaded(); });
  a.OnRewardedInterstitialLoadFailed().Subscribe([this] { OnRewardedInterstitialLoadFailed(); });
  // Shares gotRewarded with plain rewarded ads. That works because the busy check admits one
  // fullscreen ad at a time and both rewarded shows clear the flag before calling their adapter.
  a.OnRewardedInterstitialSuccess().Subscribe([this] { gotRewarded.store(true); });
}

// ---- threads ----

bool AdsMediationController::OnMainThread() const {
  // Answers whether work may run inline right now, not just which thread this is: during a show
  // call it is false on the main thread too.
  return mainThread.load() == std::this_thread::get_id() && t_showCallDepth == 0;
}

// Release mutex_ before calling this. The work may run inline and may be a game callback that
// starts the next show, which locks the same non-recursive mutex. An empty function is ignored.
void AdsMediationController::HandOff(std::function<void()> work) {
  if (!work) return;
  if (OnMainThread()) {
    work();
    return;
  }
  if (auto* dispatcher = Common::VLMMainThreadDispatcher::Instance()) {
    dispatcher->Enqueue(std::move(work));
  }
}

// Takes a factory rather than a ready routine, so the routine is created as well as started on the
// main thread. The retry delay is worked out inside the factory, so its reachability check runs
// there too.
void AdsMediationController::StartSequence(std::function<engine::Routine()> sequence) {
  HandOff([this, sequence = std::move(sequence)] { StartRoutine(sequence()); });
}

void AdsMediationController::MarkLastFullscreenAdsShown() {
  lastFullscreenAdsShown.store(clock_->UnixMillis());
}

// ---- consent ----

void AdsMediationController::StartConsentProgress(std::function<void()> onConsentFinished) {
  {
    // Stored before any request goes out, because the answer may come on another thread and each
    // ending takes the callback from this slot through InvokeOnConsentFinished.
    std::lock_guard lock(mutex_);
    _onConsentFinished = std::move(onConsentFinished);
  }
  // The network is asked only while the popup is not yet recorded as shown and ads are allowed.
  // Otherwise the flow finishes at once with the consent the network already holds.
  if (!Data::VLMData::PopupConsentShowed() && Data::VLMData::EligibleToShowAds()) {
    platform::ads::consent::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    AdNetworks().consent().Update(request, [this](auto error) {
      OnConsentInfoUpdated(error.has_value(), error ? error->Message : std::string());
    });
    return;
  }
  InvokeOnConsentFinished();
}

void AdsMediationController::OnConsentInfoUpdated(bool failed, const std::string& error) {
  // A failure still finishes the flow, so a caller waiting to continue is not left hanging. The
  // popup is not recorded as shown, so a later StartConsentProgress can ask again.
  if (failed) {
    engine::Log::Error("Consent information update failed: " + error);
    InvokeOnConsentFinished();
    return;
  }
  AdNetworks().consent().LoadAndShowConsentFormIfRequired([this](auto formError) {
    OnShowForm(formError.has_value(), formError ? formError->Message : std::string());
  });
}

void AdsMediationController::OnShowForm(bool failed, const std::string& error) {
  if (failed) {
    engine::Log::Error("Consent form failed: " + error);
  } else {
    // Recorded only when the form step ended without an error. The write is queued because this
    // callback may run on a network thread.
    Common::VLMMainThreadDispatcher::Instance()->Enqueue(
        [] { Data::VLMData::SetPopupConsentShowed(true); });
  }
  InvokeOnConsentFinished();
}

void AdsMediationController::InvokeOnConsentFinished() {
  std::function<void()> finished;
  {
    std::lock_guard lock(mutex_);
    finished = Take(_onConsentFinished);
  }
  // The second network may use personal data only when the user agreed.
  const bool consent = AdNetworks().consent().ConsentGiven();
  // The adapter learns the choice before the caller's callback runs, so ads that the callback
  // starts loading already follow it.
  HandOff([this, consent, finished = std::move(finished)] {
    if (adsMediation_) adsMediation_->SetUserConsent(consent);
    if (finished) finished();
  });
}

// ---- interstitial ----

void AdsMediationController::InitInterstitial() {
  adsMediation_->InitInterstitial();
  adsMediation_->LoadInterstitial();
}

void AdsMediationController::LoadInterstitial() {
  adsMediation_->LoadInterstitial();
}

bool AdsMediationController::IsInterstitialAvailable() const {
  return adsMediation_->IsInterstitialAvailable();
}

void AdsMediationController::ShowInterstitial(const std::string& placement,
                                              FinishedCallback callerFinished) {
  engine::Log::Info("Ads: interstitial requested at " + placement);
  // The wrapper is non-empty even if the caller passed no callback, which lets the stored slot
  // double as the sign of a show in progress.
  FinishedCallback onFinished = [placement,
                                 callerFinished = std::move(callerFinished)](bool shown) {
    engine::Log::Info("Ads: interstitial at " + placement +
                      (shown ? " closed" : " failed to show"));
    if (callerFinished) callerFinished(shown);
  };
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    // A slot stays filled from the request to its outcome, which also covers a request made while
    // no ad was ready and the flag stayed down. Checking and filling under one lock makes them a
    // single step with respect to events on network threads.
    busy = onIntersititalFinished || onRewardedFinished || onRewardedShowFailed ||
           onRewardedInterstitialFinished || onRewardedInterstitialShowFailed ||
           isFullScreenAdsShowing.load();
    if (!busy)
      onIntersititalFinished = onFinished ? onFinished : [](bool) {
      };
  }
  if (busy) {
    // Only one fullscreen ad shows at a time: the request fails without reaching the network.
    engine::Log::Warning("ShowInterstitial " + placement + ": another fullscreen ad is showing");
    if (onFinished)
      Common::VLMMainThreadDispatcher::Instance()->Enqueue([onFinished] { onFinished(false); });
    return;
  }
  // Must come before the adapter call. The ending event can arrive before that call returns, and
  // raising the flag afterwards would undo the clearing in OnInterstitialEnded and block later
  // shows.
  if (adsMediation_->IsInterstitialAvailable()) isFullScreenAdsShowing.store(true);
  ShowCallScope scope;
  adsMediation_->ShowInterstitial(placement);
}

void AdsMediationController::OnInterstitialLoaded(const std::string& networkName) {
  {
    std::lock_guard lock(mutex_);
    loadedInterstitialNetwork = networkName;
  }
  // A successful load ends the run of failures, so the next online failure waits 2 seconds again,
  // not up to 32.
  interstitialRetryAttempt_.store(0);
}

void AdsMediationController::OnInterstitialLoadFailed() {
  // The new count is captured by value, so the delay fits this failure even if a load resets the
  // counter before the main thread gets to it.
  const int attempt = ++interstitialRetryAttempt_;
  StartSequence(
      [this, attempt] { return IELoadInterstitialDelay(GetRetryDelayForCurrentAttempt(attempt)); });
}

void AdsMediationController::OnInterstitialEnded(bool shown) {
  MarkLastFullscreenAdsShown();
  FinishedCallback finished;
  {
    std::lock_guard lock(mutex_);
    loadedInterstitialNetwork = VelmorConstants::AD_NETWORK_NAME_NONE;
    finished = Take(onIntersititalFinished);
  }
  // The slot is empty and the flag is down before the callback is handed over, so a callback that
  // asks for another fullscreen ad is not turned away as busy.
  isFullScreenAdsShowing.store(false);
  if (finished) HandOff([finished, shown] { finished(shown); });
  // Runs after a failed show as well, so a fresh ad is requested without the retry delay.
  adsMediation_->LoadInterstitial();
}

// One turn of the retry loop: if this load fails too, OnInterstitialLoadFailed starts the routine
// again with a higher count. Nothing limits the number of attempts.
engine::Routine AdsMediationController::IELoadInterstitialDelay(int seconds) {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  LoadInterstitial();
}

// ---- rewarded ----

void AdsMediationController::InitRewardedAds() {
  adsMediation_->InitRewardedAds();
  LoadRewardedAds();
}

void AdsMediationController::LoadRewardedAds() {
  adsMediation_->LoadRewardedAds();
}

bool AdsMediationController::IsRewardedAvailable() const {
  return adsMediation_->IsRewardedAdsAvailable();
}

void AdsMediationController::ShowRewardedAds(const std::string& placement,
                                             FailedCallback callerFailed,
                                             FinishedCallback callerFinished) {
  engine::Log::Info("Ads: rewarded requested at " + placement);
  FailedCallback onShowFailed = [placement, callerFailed = std::move(callerFailed)] {
    engine::Log::Info("Ads: rewarded at " + placement + " failed to show");
    if (callerFailed) callerFailed();
  };
  FinishedCallback onFinished = [placement,
                                 callerFinished = std::move(callerFinished)](bool earned) {
    engine::Log::Info("Ads: rewarded at " + placement + " closed, reward " +
                      (earned ? "earned" : "forfeited"));
    if (callerFinished) callerFinished(earned);
  };
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    busy = onIntersititalFinished || onRewardedFinished || onRewardedShowFailed ||
           onRewardedInterstitialFinished || onRewardedInterstitialShowFailed ||
           isFullScreenAdsShowing.load();
    // Both slots are filled together, and whichever outcome arrives first also empties the other,
    // so only one of the two callbacks runs.
    if (!busy) {
      onRewardedShowFailed = onShowFailed ? onShowFailed : [] {
      };
      onRewardedFinished = onFinished ? onFinished : [](bool) {
      };
    }
  }
  if (busy) {
    engine::Log::Warning("ShowRewardedAds " + placement + ": another fullscreen ad is showing");
    // Queued rather than called, so the caller hears of the refusal after this call returns. The
    // callbacks stored for the running show stay untouched.
    Common::VLMMainThreadDispatcher::Instance()->Enqueue(onShowFailed);
    return;
  }
  // Cleared after the busy check, so a refused request cannot wipe a reward earned by the ad on
  // screen, and before the adapter call, so a reward left from an earlier show does not count for
  // this one.
  gotRewarded.store(false);
  if (adsMediation_->IsRewardedAdsAvailable()) isFullScreenAdsShowing.store(true);
  ShowCallScope scope;
  adsMediation_->ShowRewardedAds(placement);
}

void AdsMediationController::OnRewardedLoaded(const std::string& networkName) {
  {
    std::lock_guard lock(mutex_);
    loadedRewardedNetwork = networkName;
  }
  rewardedRetryAttempt_.store(0);
  // Raised after the lock is released, because a listener may call LoadedRewardedNetwork, which
  // takes the same mutex.
  HandOff([this] { _onRewardedReady.Raise(true); });
}

void AdsMediationController::OnRewardedLoadFailed() {
  const int attempt = ++rewardedRetryAttempt_;
  StartSequence(
      [this, attempt] { return IELoadRewardedAdsDelay(GetRetryDelayForCurrentAttempt(attempt)); });
}

void AdsMediationController::OnRewardedSuccess() {
  // Only records the reward; InvokeRewardedClosedWithDelay reads it once the ad has closed.
  gotRewarded.store(true);
}

void AdsMediationController::OnRewardedClosed() {
  MarkLastFullscreenAdsShown();
  {
    std::lock_guard lock(mutex_);
    loadedRewardedNetwork = VelmorConstants::AD_NETWORK_NAME_NONE;
  }
  // The next load starts at once, while the flag and the slots stay set until the delayed routine
  // runs, so no other fullscreen ad can start in between.
  adsMediation_->LoadRewardedAds();
  // The reward may arrive just after the close: the outcome waits one frame for it.
  StartSequence([this] { return InvokeRewardedClosedWithDelay(); });
}

engine::Routine AdsMediationController::InvokeRewardedClosedWithDelay() {
  co_await engine::NextFrame();
  isFullScreenAdsShowing.store(false);
  FinishedCallback finished;
  {
    std::lock_guard lock(mutex_);
    finished = Take(onRewardedFinished);
    // The failure slot has to go together with the success slot. Left filled, it would make later
    // shows report busy.
    onRewardedShowFailed = nullptr;
  }
  // Reads and clears in one step, before the callback runs, because the callback may itself start
  // a new rewarded show that uses the same flag.
  const bool earned = gotRewarded.exchange(false);
  if (finished) finished(earned);
}

void AdsMediationController::OnRewardedDisplayFailed() {
  MarkLastFullscreenAdsShown();
  FailedCallback failed;
  {
    std::lock_guard lock(mutex_);
    loadedRewardedNetwork = VelmorConstants::AD_NETWORK_NAME_NONE;
    failed = Take(onRewardedShowFailed);
    // Drops the success callback, which must not run after a failure and would otherwise keep the
    // busy check true.
    if (failed) onRewardedFinished = nullptr;
  }
  adsMediation_->LoadRewardedAds();
  isFullScreenAdsShowing.store(false);
  if (failed) HandOff(failed);
}

engine::Routine AdsMediationController::IELoadRewardedAdsDelay(int seconds) {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  LoadRewardedAds();
}

std::string AdsMediationController::LoadedInterstitialNetwork() const {
  std::lock_guard lock(mutex_);
  // The name is empty until the first load, so callers get the same constant before any load as
  // after a show. The lock is needed because load events write the name from network threads.
  return loadedInterstitialNetwork.empty() ? VelmorConstants::AD_NETWORK_NAME_NONE
                                           : loadedInterstitialNetwork;
}

std::string AdsMediationController::LoadedRewardedNetwork() const {
  std::lock_guard lock(mutex_);
  return loadedRewardedNetwork.empty() ? VelmorConstants::AD_NETWORK_NAME_NONE
                                       : loadedRewardedNetwork;
}

// ---- rewarded interstitial (served by the first network, which has the format) ----

void AdsMediationController::InitRewardedInterstitialAds() {
  admobMediation_->InitRewardedInterstitialAds();
  LoadRewardedInterstitialAds();
}

void AdsMediationController::LoadRewardedInterstitialAds() {
  admobMediation_->LoadRewardedInterstitial();
}

bool AdsMediationController::IsRewardedInterstitialAvailable() const {
  return admobMediation_->IsRewardedInterstitialAvailable();
}

void AdsMediationController::ShowRewardedInterstitial(const std::string& placement,
                                                      const FailedCallback& onShowFailed,
                                                      const FinishedCallback& onFinished) {
  bool busy = false;
  {
    std::lock_guard lock(mutex_);
    busy = onIntersititalFinished || onRewardedFinished || onRewardedShowFailed ||
           onRewardedInterstitialFinished || onRewardedInterstitialShowFailed ||
           isFullScreenAdsShowing.load();
    if (!busy) {
      // The callbacks are stored unwrapped here, so empty ones are replaced by functions that do
      // nothing. An empty slot would not count as a show in progress and would leave the busy
      // check to the flag alone.
      onRewardedInterstitialShowFailed = onShowFailed ? onShowFailed : [] {
      };
      onRewardedInterstitialFinished = onFinished ? onFinished : [](bool) {
      };
    }
  }
  if (busy) {
    if (onShowFailed) Common::VLMMainThreadDispatcher::Instance()->Enqueue(onShowFailed);
    return;
  }
  gotRewarded.store(false);
  if (admobMediation_->IsRewardedInterstitialAvailable()) isFullScreenAdsShowing.store(true);
  ShowCallScope scope;
  admobMediation_->ShowRewardedInterstitial(placement);
}

void AdsMediationController::OnRewardedInterstitialLoaded() {
  rewardedInterstitialRetryAttempt_.store(0);
}

void AdsMediationController::OnRewardedInterstitialLoadFailed() {
  const int attempt = ++rewardedInterstitialRetryAttempt_;
  StartSequence([this, attempt] {
    return LoadRewardedInterstitialWithDelay(GetRetryDelayForCurrentAttempt(attempt));
  });
}

// Follows OnRewardedClosed, except that no network name is kept for this format.
void AdsMediationController::OnRewardedInterstitialClosed() {
  MarkLastFullscreenAdsShown();
  admobMediation_->LoadRewardedInterstitial();
  StartSequence([this] { return InvokeRewardedInterstitialClosedWithDelay(); });
}

engine::Routine AdsMediationController::InvokeRewardedInterstitialClosedWithDelay() {
  co_await engine::NextFrame();
  isFullScreenAdsShowing.store(false);
  FinishedCallback finished;
  {
    std::lock_guard lock(mutex_);
    finished = Take(onRewardedInterstitialFinished);
    onRewardedInterstitialShowFailed = nullptr;
  }
  // The flag is only read here; the next rewarded show of either kind clears it before its ad
  // starts.
  if (finished) finished(gotRewarded.load());
}

void AdsMediationController::OnRewardedInterstitialDisplayFailed() {
  MarkLastFullscreenAdsShown();
  isFullScreenAdsShowing.store(false);
  FailedCallback failed;
  {
    std::lock_guard lock(mutex_);
    failed = Take(onRewardedInterstitialShowFailed);
    if (failed) onRewardedInterstitialFinished = nullptr;
  }
  // The slots are empty and the lock is released by now, so the callback may request another ad
  // straight away.
  if (failed) HandOff(failed);
}

engine::Routine AdsMediationController::LoadRewardedInterstitialWithDelay(int seconds) {
  co_await engine::WaitForSecondsRealtime(static_cast<float>(seconds));
  admobMediation_->LoadRewardedInterstitial();
}

// ---- retry delays ----

int AdsMediationController::Power(int baseNumber, int exponent) {
  // Starting from 1 makes an exponent of 0 or less return 1, while Power(2, 5) multiplies five
  // times to 32. The result must fit an int, so with base 2 the exponent may go up to 30.
  int result = 1;
  for (int i = 0; i < exponent; ++i) result *= baseNumber;
  return result;
}

int AdsMediationController::GetRetryDelayForCurrentAttempt(int attempt) {
  engine::Engine* engine = SdkHost::TryEngine();
  // Offline the wait is a flat 10 seconds whatever the count, so a retry comes soon after the
  // connection returns. The count keeps rising meanwhile, so a later online failure may go
  // straight to the longest wait. Without an engine the online rule applies.
  if (engine != nullptr && !engine->app().InternetReachable()) return 10;
  // The cap is on the exponent, not on the seconds: attempts 1, 2 and 3 wait 2, 4 and 8 seconds,
  // and attempt 5 and later ones wait 32. Counting starts at 1 because the failure handlers
  // increment before they ask.
  return Power(2, std::min(5, attempt));
}

}  // namespace VelmorFoundation::Ads
