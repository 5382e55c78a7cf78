// Ad sandboxes: one test ad of each kind over a plain backdrop, through the real mediation
// controller and the simulated networks of the run's --ads profile.
#include <string>

#include "app/sandbox_registry.h"
#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/routine/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "sdk/ads/ads_mediation_controller.h"
#include "sdk/foundation/sdk_host.h"

namespace inkway {
namespace {

using VelmorFoundation::Ads::AdsMediationController;
using VelmorFoundation::Ads::BannerPosition;

// Picks the branch AdShowcase::Run takes: the first two kinds wait for an ad and then show it, the
// other three make one call and end.
enum class AdKind { kInterstitial, kRewarded, kBanner, kMrec, kConsent };

// Requests its ad once the controller has had a frame, then logs what happened.
class AdShowcase : public engine::Component {
 public:
  // BuildAdSandbox sets this after AddComponent returns. Run first reads it after waiting a frame,
  // so the assigned kind is in place by then.
  AdKind kind = AdKind::kInterstitial;

  void Start() override { StartRoutine(Run()); }

 private:
  // Consent, banner and MREC each return early, so the code after them deals with just the
  // interstitial and rewarded kinds.
  engine::Routine Run() {
    AdsMediationController* ads = AdsMediationController::Instance();
    co_await engine::NextFrame();
    if (kind == AdKind::kConsent) {
      ads->StartConsentProgress([] { engine::Log::Info("Ads sandbox: consent finished"); });
      co_return;
    }
    if (kind == AdKind::kBanner) {
      ads->PushBannerAppearance(&gameObject(), BannerPosition::Bottom, true, true, false);
      co_return;
    }
    if (kind == AdKind::kMrec) {
      ads->PushMrecAppearance(&gameObject(), BannerPosition::Center, true, true);
      co_return;
    }
    // Both formats are initialised whichever one is to be shown; kind matters again in the wait
    // below.
    ads->InitInterstitial();
    ads->InitRewardedAds();
    // Polls the availability of the chosen format. There is no time limit: while no ad is
    // available the routine stays here, and nothing is shown or logged.
    auto ready = engine::WaitUntil([ads, this] {
      return kind == AdKind::kInterstitial ? ads->IsInterstitialAvailable()
                                           : ads->IsRewardedAvailable();
    });
    co_await ready;
    if (kind == AdKind::kInterstitial) {
      // The callback's flag separates an ad that was shown and closed from one that failed.
      ads->ShowInterstitial("Sandbox", [](bool shown) {
        engine::Log::Info(std::string("Ads sandbox: interstitial ") +
                          (shown ? "closed" : "failed"));
      });
    } else {
      // Two callbacks: the first reports a failure, the second a closed ad and whether the reward
      // was earned. Closing without the reward is logged as forfeited, not as a failure.
      ads->ShowRewardedAds(
          "Sandbox", [] { engine::Log::Info("Ads sandbox: rewarded failed"); },
          [](bool earned) {
            engine::Log::Info(std::string("Ads sandbox: rewarded closed, reward ") +
                              (earned ? "earned" : "forfeited"));
          });
    }
  }
};

// Services come first because the SDK check depends on what they set up. When the SDK is not bound
// this returns before creating any object, so no AdShowcase runs without it.
void BuildAdSandbox(engine::Engine& engine, AdKind kind) {
  EnsureSandboxServices(engine);
  if (!VelmorFoundation::SdkHost::IsBound()) {
    engine::Log::Error("Ads sandbox: the SDK is not bound");
    return;
  }
  engine::GameObject* canvas = engine::CreateCanvas(engine, "Canvas");
  // The image sits on the canvas object itself and serves as the backdrop; the title is its child
  // and draws over it.
  canvas->AddComponent<engine::Image>()->set_color({0.55f, 0.78f, 0.93f, 1.f});
  engine::GameObject* title = engine::CreateUiObject(engine, "Title", canvas);
  auto* rect = title->GetComponent<engine::RectTransform>();
  rect->SetSize({1000.f, 200.f});
  // Canvas y runs down, so -500 puts the title 500 pixels above its anchor.
  rect->SetAnchoredPosition({0.f, -500.f});
  auto* text = title->AddComponent<engine::Text>();
  text->set_text("Inkway ad sandbox");
  text->set_fontSize(72);
  text->set_bold(true);
  text->set_color({0.13f, 0.14f, 0.18f, 1.f});
  text->set_alignment(engine::TextHAlign::Center, engine::TextVAlign::Middle);
  engine.CreateObject("Showcase")->AddComponent<AdShowcase>()->kind = kind;
}

}  // namespace

// Registering builds nothing. Each lambda carries its AdKind and calls BuildAdSandbox when that
// scenario is started.
void RegisterAdSandboxes(SandboxRegistry& registry) {
  registry.RegisterSandbox("ads_interstitial", "A test interstitial over the game",
                           [](engine::Engine& e) { BuildAdSandbox(e, AdKind::kInterstitial); });
  registry.RegisterSandbox("ads_rewarded", "A rewarded test ad with its countdown",
                           [](engine::Engine& e) { BuildAdSandbox(e, AdKind::kRewarded); });
  registry.RegisterSandbox("ads_banner", "A bottom test banner",
                           [](engine::Engine& e) { BuildAdSandbox(e, AdKind::kBanner); });
  registry.RegisterSandbox("ads_mrec", "A centre test MREC",
                           [](engine::Engine& e) { BuildAdSandbox(e, AdKind::kMrec); });
  registry.RegisterSandbox("ads_consent", "The consent flow (its form when the profile asks)",
                           [](engine::Engine& e) { BuildAdSandbox(e, AdKind::kConsent); });
}

}  // namespace inkway
