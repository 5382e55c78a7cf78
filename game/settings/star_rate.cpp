/*
 * Draws one star as lit or unlit and passes a press on to the current flow's RateUsPanel. The star
 * does not light itself on a press; it hands over its number and leaves the rest to the panel.
 */
#include "game/settings/star_rate.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "game/flow/settings_flow.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/rate_us_panel.h"
#include "game/settings/ui_sound.h"

namespace inkway {

void StarRate::ShowStar(bool isShow) {
  // Set before the image check, so isLit() is right even without an Image.
  lit_ = isShow;
  auto* image = gameObject().GetComponent<engine::Image>();
  if (image == nullptr) return;
  const engine::SpriteName& look = isShow ? yellowStar : whiteStar;
  // An empty sprite name keeps the present picture.
  if (!look.name.empty()) image->set_sprite(engine::ArtSprite(engine(), look.name));
  image->set_alphaHitTestMinimumThreshold(0.5f);
}

void StarRate::OnPointerDown(const engine::UiPointer& pointer) {
  engine::Selectable::OnPointerDown(pointer);
  engine::Log::Info("Click star: " + std::to_string(rate));
  GameAnalytics::LogButtonClick("rate_us", "star_rate_" + std::to_string(rate));
  PlayUiSound(engine(), "ButtonSwitch");
  const SettingsFlow* game = SettingsFlow::Current();
  if (RateUsPanel* panel = game != nullptr ? game->rateUsPanel() : nullptr) {
    panel->OnHoverStarRate(rate);
  }
}

}  // namespace inkway
