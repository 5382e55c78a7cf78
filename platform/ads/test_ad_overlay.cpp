/*
 * Draws the ad stage's state on a canvas of its own: a fullscreen ad, a consent form and the
 * visible banners. Awake builds the two panels once, hidden, and LateUpdate copies the stage into
 * them when its change counter has moved. Button presses go the other way: they only tell the
 * stage, and the panels follow at a later sync.
 */
#include "platform/ads/test_ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_objects.h"
#include "platform/ads/simulated_ad_networks.h"

namespace platform::ads {
namespace {

constexpr int kOverlayOrder = 10000;  // over every game canvas
const engine::Color kInk{0.13f, 0.14f, 0.18f, 1.f};
const engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

// A rect at canvas pixels (x, y) from the parent's top-left, w x h.
engine::GameObject* Box(engine::Engine& engine, const char* name, engine::GameObject* parent,
                        float x, float y, float w, float h) {
  engine::GameObject* object = engine::CreateUiObject(engine, name, parent);
  auto* rect = object->GetComponent<engine::RectTransform>();
  // Equal anchors and a matching pivot make position and size plain offsets that do not stretch
  // with the parent.
  rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect->SetPivot({0.f, 0.f});
  rect->SetSize({w, h});
  rect->SetAnchoredPosition({x, y});
  return object;
}

engine::Image* Fill(engine::GameObject* object, engine::Color color, bool takes_pointer = true) {
  auto* image = object->AddComponent<engine::Image>();
  image->set_color(color);
  image->set_raycastTarget(takes_pointer);
  return image;
}

engine::Text* Label(engine::GameObject* object, const std::string& text, int size, bool bold,
                    engine::Color color) {
  auto* label = object->AddComponent<engine::Text>();
  label->set_text(text);
  label->set_fontSize(size);
  label->set_bold(bold);
  label->set_color(color);
  label->set_alignment(engine::TextHAlign::Center, engine::TextVAlign::Middle);
  // The text ignores the pointer, so a press on a button's caption reaches the button's image
  // beneath it.
  label->set_raycastTarget(false);
  return label;
}

engine::Button* AddButton(engine::Engine& engine, engine::GameObject* parent, const char* name,
                          float x, float y, float w, float h, engine::Color color,
                          const std::string& caption) {
  engine::GameObject* object = Box(engine, name, parent, x, y, w, h);
  Fill(object, color);
  auto* button = object->AddComponent<engine::Button>();
  Label(Box(engine, "Caption", object, 0, 0, w, h), caption, 40, true, kWhite);
  return button;
}

// Rounds up and clamps at zero: 2.1 gives "3", 0.2 gives "1" and -0.5 gives "0", so a countdown
// does not read 0 while time is left.
std::string Seconds(double s) {
  return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s))));
}

}  // namespace

TestAdOverlay* TestAdOverlay::Create(engine::Engine& engine) {
  // Without the simulated networks there is nothing to draw, so no canvas is created and callers
  // have to accept null.
  if (engine.service<SimulatedAdNetworks>() == nullptr) return nullptr;
  engine::GameObject* canvas = engine::CreateCanvas(engine, "Test Ad Overlay", kOverlayOrder);
  return canvas->AddComponent<TestAdOverlay>();
}

void TestAdOverlay::Awake() {
  engine().DontDestroyOnLoad(&gameObject());
  Build();
}

void TestAdOverlay::Build() {
  engine::Engine& e = engine();
  engine::GameObject* root = &gameObject();

  // Fullscreen ad: takes every press while it is up.
  engine::GameObject* ad = Box(e, "Fullscreen Ad", root, 0, 0, 1080, 1920);
  Fill(ad, {0.08f, 0.09f, 0.12f, 1.f});
  // Centred across the canvas: 90 + 900 + 90 = 1080.
  engine::GameObject* card = Box(e, "Card", ad, 90, 520, 900, 760);
  Fill(card, {0.97f, 0.96f, 0.92f, 1.f});
  Label(Box(e, "Badge", card, 0, 40, 900, 80), "TEST AD", 64, true, {0.85f, 0.3f, 0.2f, 1.f});
  title_ = Label(Box(e, "Title", card, 0, 150, 900, 80), "", 54, true, kInk);
  details_ = Label(Box(e, "Details", card, 0, 250, 900, 260), "", 40, false, kInk);
  countdown_ = Label(Box(e, "Countdown", card, 0, 560, 900, 120), "", 50, true, kInk);
  engine::Button* close =
      AddButton(e, ad, "Close", 800, 80, 200, 110, {0.85f, 0.3f, 0.2f, 1.f}, "X Close");
  // The listeners hold a Ref instead of a raw this, and test it before use in case the overlay is
  // gone when a press arrives.
  engine::Ref<TestAdOverlay> self(this);
  close->onClick.AddListener([self] {
    if (!self) return;
    if (auto* networks = self->engine().service<SimulatedAdNetworks>()) {
      // The panel is not hidden here; SyncFullscreen does that once the stage no longer reports an
      // ad.
      networks->stage().CloseFullscreen();
    }
  });
  close_button_ = engine::Ref<engine::GameObject>(&close->gameObject());
  fullscreen_ = ad;
  ad->SetActive(false);

  // Consent form.
  engine::GameObject* form = Box(e, "Consent Form", root, 0, 0, 1080, 1920);
  Fill(form, {0.f, 0.f, 0.f, 0.6f});
  engine::GameObject* sheet = Box(e, "Sheet", form, 90, 560, 900, 800);
  Fill(sheet, kWhite);
  Label(Box(e, "Title", sheet, 0, 40, 900, 100), "Your privacy", 60, true, kInk);
  Label(Box(e, "Body", sheet, 40, 160, 820, 340),
        "We and our ad partners use data\nto show ads that suit you.\nYou can change this in\n"
        "the settings at any time.",
        40, false, kInk);
  // Shared by both buttons, which differ only in the value they pass on.
  auto answer = [self](bool accepted) {
    if (!self) return;
    if (auto* networks = self->engine().service<SimulatedAdNetworks>()) {
      networks->stage().AnswerConsentForm(accepted);
    }
  };
  // The two buttons sit evenly on the 900 wide sheet: 60 margin, 370 button, 40 gap, 370 button,
  // 60 margin.
  AddButton(e, sheet, "Consent", 60, 560, 370, 150, {0.2f, 0.55f, 0.3f, 1.f}, "Consent")
      ->onClick.AddListener([answer] { answer(true); });
  AddButton(e, sheet, "Do not consent", 470, 560, 370, 150, {0.45f, 0.47f, 0.52f, 1.f},
            "Do not consent")
      ->onClick.AddListener([answer] { answer(false); });
  consent_ = form;
  form->SetActive(false);
}

void TestAdOverlay::LateUpdate() {
  auto* networks = engine().service<SimulatedAdNetworks>();
  if (networks == nullptr) return;
  // Nothing on the stage changed since the last sync: the overlay already shows it.
  const AdStage& stage = networks->stage();
  const std::uint64_t changes = stage.changes();
  // The stage's address is compared as well as the counter, since another stage could happen to
  // have the same count.
  if (synced_stage_ == &stage && synced_changes_ == changes) return;
  synced_stage_ = &stage;
  // Stores the count read before the syncs below. A change made while they run then differs from
  // it on the next frame and is picked up, not lost.
  synced_changes_ = changes;
  SyncBanners(*networks);
  SyncConsent(*networks);
  SyncFullscreen(*networks);
}

void TestAdOverlay::SyncFullscreen(SimulatedAdNetworks& networks) {
  const std::optional<FullscreenAdView> ad = networks.stage().Fullscreen();
  if (!fullscreen_) return;
  fullscreen_->SetActive(ad.has_value());
  // With no ad, the old texts stay in the hidden panel and are overwritten when the next ad
  // appears.
  if (!ad) return;
  const FullscreenAdContent& content = ad->content;
  title_->set_text(content.format + " ad");
  std::string details = "Network: " + content.network + "\nFilled by: " + content.filled_by;
  if (!content.placement.empty()) details += "\nPlacement: " + content.placement;
  details_->set_text(details);
  std::string countdown;
  // A rewarded ad counts down to its reward, another ad to the moment it can be closed. With
  // reward_after_s 5 and 1.2 elapsed, 3.8 is left and the text says 4 s. Once a non-rewarded ad
  // can be closed, the countdown is empty.
  if (content.rewarded) {
    countdown = ad->reward_earned ? "Reward earned!"
                                  : "Reward in " + Seconds(content.reward_after_s - ad->elapsed_s) +
                                        " s\n(closing now forfeits it)";
  } else if (!ad->can_close()) {
    countdown = "Close in " + Seconds(content.close_after_s - ad->elapsed_s) + " s";
  }
  countdown_->set_text(countdown);
  close_button_->SetActive(ad->can_close());
}

// Keeps a pool of banner objects that grows to the largest number visible at once and is not
// shrunk. Objects are matched to views by index, so one object may show different banners over
// time.
void TestAdOverlay::SyncBanners(SimulatedAdNetworks& networks) {
  std::vector<BannerView> views = networks.stage().Banners();
  std::erase_if(views, [](const BannerView& v) { return !v.visible; });
  while (banners_.size() < views.size()) {
    // The 10x10 size is a placeholder; the loop below sets the real one on each sync.
    engine::GameObject* object = Box(engine(), "Banner", &gameObject(), 0, 0, 10, 10);
    Fill(object, {0.98f, 0.85f, 0.3f, 1.f});
    engine::GameObject* caption = Box(engine(), "Caption", object, 0, 0, 10, 10);
    auto* rect = caption->GetComponent<engine::RectTransform>();
    // Anchors spanning the parent with a zero size delta make the caption follow the banner's
    // size, so only the banner itself is resized later.
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    banners_.push_back(
        {engine::Ref<engine::GameObject>(object), Label(caption, "", 34, true, kInk)});
  }
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    engine::GameObject* object = banners_[i].object.get();
    // An object that is gone keeps its place in the list, so the other indexes still line up.
    if (object == nullptr) continue;
    object->SetActive(i < views.size());
    if (i >= views.size()) continue;
    const BannerView& v = views[i];
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetSize({static_cast<float>(v.width), static_cast<float>(v.height)});
    rect->SetAnchoredPosition({static_cast<float>(v.x), static_cast<float>(v.y)});
    const std::string size = std::to_string(v.width) + "x" + std::to_string(v.height);
    // A view 100 pixels high gets one line of text at size 30; one 500 pixels high gets three
    // lines at size 40.
    const bool tall = v.height >= 300;
    banners_[i].label->set_text(tall ? "Test " + v.kind + "\n" + v.network + "\n" + size
                                     : "Test " + v.kind + " - " + v.network + " (" + size + ")");
    banners_[i].label->set_fontSize(v.height >= 300 ? 40 : 30);
  }
}

// Visibility is read from the stage, so the form also closes when something other than its buttons
// ends it there.
void TestAdOverlay::SyncConsent(SimulatedAdNetworks& networks) {
  if (consent_) consent_->SetActive(networks.stage().ConsentFormOpen());
}

}  // namespace platform::ads
