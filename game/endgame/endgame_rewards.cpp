// The item reward strip and claim panel, and the bonus-level offer, of EndgameController.
#include <cmath>
#include <string>

#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "game/endgame/endgame_controller.h"
#include "game/endgame/panel_motion.h"
#include "game/flow/endgame_flow.h"
#include "game/game_services.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/fullscreen_ads.h"
#include "game/sdkglue/game_analytics.h"
#include "game/settings/button_change_state.h"
#include "game/shop/shop_database.h"
#include "game/shop/shop_save_data.h"
#include "game/shop/trail_picture.h"

namespace inkway {
namespace {

using engine::Ease;

// Switches the whole object that carries the component, so whatever is nested in it disappears or
// returns with it.
template <class T>
void SetOwnerActive(const engine::Ref<T>& component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

// An image "off" keeps its object, so a trail picture inside it still shows.
void ShowImage(const engine::Ref<engine::Image>& image, bool shown) {
  if (!image) return;
  // Activated even when the picture is to be off, because ShowRewardStrip may have switched the
  // object off earlier.
  image->gameObject().SetActive(true);
  image->SetEnabled(shown);
}

void SetPicture(engine::Engine& engine, engine::Image* image, const std::string& sprite) {
  if (image == nullptr) return;
  image->set_sprite(Services(engine).render.sprites().Get(sprite));
}

// Sets position and scale together, relative to the parent, so nothing remains of the placement
// used for an earlier item.
void Place(engine::GameObject& object, engine::Vec3 offset, engine::Vec3 scale) {
  object.transform().SetLocalPosition(offset);
  object.transform().SetLocalScale(scale);
}

// "#0%": the fraction as a whole percentage.
std::string Percent(float fraction) {
  // Rounds to the nearest whole number: 0.666 becomes 67%, where a plain cast would give 66%.
  return std::to_string(static_cast<int>(std::lround(fraction * 100.f))) + "%";
}

// Stands in for a row that was not found, so callers can go by the item's type without a separate
// null case.
Item NoItem() {
  Item item;
  item.type = RewardType::None;
  return item;
}

const ShopDatabase* Catalogue(const EndgameFlow* game) {
  return game != nullptr ? game->Catalogue() : nullptr;
}

}  // namespace

// ---- strip -----------------------------------------------------------------------------------

void EndgameController::ShowRewardStrip(bool shown) {
  SetOwnerActive(grayRewardImage, shown);
  SetOwnerActive(progressRewardImage, shown);
  SetOwnerActive(progressRewardText, shown);
}

void EndgameController::DestroySmokePreview() {
  // The reference is cleared along with the object, so a second call finds nothing to destroy.
  if (smokePreviewEndgame) engine().Destroy(smokePreviewEndgame.get());
  smokePreviewEndgame.reset();
}

// The strip and the claim panel share the single preview field. Callers clear it with
// DestroySmokePreview first, since assigning over a live preview would lose the only handle to it.
// An unknown id or a missing parent creates nothing.
void EndgameController::SpawnSmokePreview(int id, engine::GameObject* parent) {
  const ShopDatabase* db = Catalogue(game());
  const SmokeData* smoke = db != nullptr ? db->getSmokeData(id) : nullptr;
  if (smoke == nullptr || parent == nullptr) return;
  smokePreviewEndgame = SpawnTrailPicture(engine(), smoke->smokePrefabShop, parent);
}

void EndgameController::SetUpRewardStrip(std::int32_t level, bool bonus) {
  const std::optional<LevelRewardStepValue> step =
      levelRewardData != nullptr ? levelRewardData->LevelRewardStep(level) : std::nullopt;
  // Done before every early return, so a preview from the previous win is gone even when no strip
  // is shown.
  DestroySmokePreview();
  if (bonus) {
    ShowRewardStrip(false);
    return;
  }
  // Without a table or a step for this level, the strip is left as it stands.
  if (!step) return;
  // A negative first entry marks the end of the rewards. The other two entries are the levels
  // where the current stretch begins and ends.
  if ((*step)[0] < 0) {
    engine::Log::Warning("No more item to claim");
    ShowRewardStrip(false);
    return;
  }
  ShowRewardStrip(true);
  // The share of the stretch already played. At level 7 in a stretch from 5 to 10 it is 2 / 5 =
  // 0.4, shown as 40%. The casts matter: whole-number division would give 0 until the end.
  const float progress =
      static_cast<float>(level - (*step)[1]) / static_cast<float>((*step)[2] - (*step)[1]);
  StartRoutine(RewardProgressRun(progress));

  // The item belongs to the level at the end of the stretch, not to the one just won.
  const LevelRewardRow* row = levelRewardData->Find((*step)[2]);
  const Item item = row != nullptr ? row->itemReward : NoItem();
  const ShopDatabase* db = Catalogue(game());
  if (grayRewardImage) {
    Place(grayRewardImage->gameObject(), item.rewPreview_Offset, item.rewPreview_Scale);
  }
  // Both pictures switch together: on for items drawn as sprites, off for a trail, which brings an
  // object of its own.
  auto images_on = [this](bool on) {
    ShowImage(grayRewardImage, on);
    ShowImage(progressRewardImage, on);
  };
  // The outline is on for backgrounds alone. A car has separate pictures for the filling and the
  // grey layer, while a background uses one preview for both.
  switch (item.type) {
    case RewardType::Car: {
      if (outlineReward) outlineReward->SetEnabled(false);
      images_on(true);
      const CarData* car = db != nullptr ? db->getCarData(item.id) : nullptr;
      if (car != nullptr) {
        SetPicture(engine(), progressRewardImage.get(), car->carImage);
        SetPicture(engine(), grayRewardImage.get(), car->carCover);
      }
      break;
    }
    case RewardType::Background: {
      if (outlineReward) outlineReward->SetEnabled(true);
      images_on(true);
      const BackgroundData* bg = db != nullptr ? db->getBackgroundData(item.id) : nullptr;
      if (bg != nullptr) {
        SetPicture(engine(), progressRewardImage.get(), bg->backgroundPreview);
        SetPicture(engine(), grayRewardImage.get(), bg->backgroundPreview);
      }
      break;
    }
    case RewardType::Trail:
      if (outlineReward) outlineReward->SetEnabled(false);
      images_on(false);
      // Hung inside the grey image's object, which images_on(false) has left active with its own
      // picture off.
      SpawnSmokePreview(item.id, grayRewardImage ? &grayRewardImage->gameObject() : nullptr);
      break;
    case RewardType::None:
      engine::Log::Info("There are no reward ... ");
      ShowRewardStrip(false);
      break;
  }
}

engine::Routine EndgameController::RewardProgressRun(float progress) {
  if (progressRewardImage) progressRewardImage->set_fillAmount(0.f);
  // Takes 51 steps, from empty to the full share. With a progress of 0.4, step 25 shows 20%.
  for (int i = 0; i <= 50; ++i) {
    const float fill = progress / 50.f * static_cast<float>(i);
    if (progressRewardImage) progressRewardImage->set_fillAmount(fill);
    if (progressRewardText) progressRewardText->set_text(Percent(fill));
    // Waits in real time, so the bar keeps filling even when game time is frozen.
    co_await engine::WaitForSecondsRealtime(0.01f);
  }
  // Sets the exact value at the end, free of the rounding that dividing by 50 and multiplying back
  // can bring.
  if (progressRewardImage) progressRewardImage->set_fillAmount(progress);
  if (progressRewardText) progressRewardText->set_text(Percent(progress));
}

// ---- claim panel -----------------------------------------------------------------------------

void EndgameController::PopInButton(const engine::Ref<engine::Button>& button,
                                    std::function<void()> onClick) {
  if (!button) return;
  // Starts from nothing and gets its handler only when the growth ends, so a tap on a half-grown
  // button has no effect. Callers switch the buttons off beforehand; the end of the motion
  // switches them on.
  button->gameObject().transform().SetLocalScale({0.f, 0.f, 1.f});
  ScaleObject(engine(), &button->gameObject(), 1.f, 0.5f, Ease::InOutBack,
              [target = button, onClick = std::move(onClick)] {
                if (!target) return;
                target->set_interactable(true);
                // The panels are reused, so the handler from an earlier showing has to go before
                // the new one is added.
                target->onClick.RemoveAllListeners();
                target->onClick.AddListener(onClick);
              });
}

void EndgameController::ShowAskClaimItemPanel() {
  EndgameFlow* g = game();
  if (g == nullptr || levelRewardData == nullptr) return;
  // A finished claim or refusal leaves the flag set while the panel closes, so each new showing
  // has to clear it.
  claim_busy_ = false;
  SetButtonsEnabled(claimRewardButton, noClaimRewardButton, false);
  if (panelRewardClaim) {
    panelRewardClaim->SetActive(true);
    panelRewardClaim->transform().SetLocalScale({0.f, 0.f, 1.f});
    ScaleObject(engine(), panelRewardClaim.get(), 1.f, 0.5f, Ease::InOutBack);
  }
  // The win panel's strip may still hold a trail preview in the shared field, and it must go
  // before a new one is made.
  DestroySmokePreview();
  const std::int32_t level = g->currentLevel();
  const LevelRewardRow* row = levelRewardData->Find(level);
  const RewardType type = levelRewardData->GetNextRewardType(level);
  const ShopDatabase* db = Catalogue(g);
  // Without a row or a reward type the picture and title keep their contents, but the two buttons
  // still appear, so the player can move on.
  if (row != nullptr && type != RewardType::None) {
    const int id = row->itemReward.id;
    const char* title = "";
    if (type == RewardType::Trail) {
      // Only the picture is switched off; its object stays active to carry the trail preview.
      ShowImage(imageReward, false);
      SpawnSmokePreview(id, imageReward ? &imageReward->gameObject() : nullptr);
      title = "NEW SMOKE";
    } else if (type == RewardType::Background) {
      ShowImage(imageReward, true);
      const BackgroundData* bg = db != nullptr ? db->getBackgroundData(id) : nullptr;
      if (bg != nullptr) SetPicture(engine(), imageReward.get(), bg->backgroundPreview);
      title = "NEW THEME";
    } else {
      ShowImage(imageReward, true);
      const CarData* car = db != nullptr ? db->getCarData(id) : nullptr;
      if (car != nullptr) SetPicture(engine(), imageReward.get(), car->carImage);
      title = "NEW CAR";
    }
    if (imageReward) {
      // Moves the image's object, so a trail preview hung inside it moves and scales along.
      Place(imageReward->gameObject(), row->itemReward.rewClaim_Offset,
            row->itemReward.rewClaim_Scale);
    }
    if (claimTitle) claimTitle->set_text(title);
  }
  const engine::Ref<EndgameController> self(this);
  PopInButton(claimRewardButton, [self] {
    if (self) self->OnPressClaim();
  });
  PopInButton(noClaimRewardButton, [self] {
    if (self) self->OnPressNoClaim();
  });
}

void EndgameController::OnPressClaim() {
  if (claim_busy_) return;
  PlaySound("ButtonClick");
  EndgameFlow* g = game();
  AdsController* rules = ads();
  if (g == nullptr) return;
  // The busy flag is still clear here, so the panel stays open and both buttons go on answering.
  if (rules == nullptr || !network().IsRewardedAvailable()) {
    g->OnNoAdsAvailable();
    return;
  }
  const LevelRewardRow* row =
      levelRewardData != nullptr ? levelRewardData->Find(g->currentLevel()) : nullptr;
  // Fixed before the ad starts and copied into the success callback, so what is saved is the item
  // offered at the press, whatever the current level is by then.
  const Item item = row != nullptr ? row->itemReward : NoItem();
  claim_busy_ = true;
  SetButtonsEnabled(claimRewardButton, noClaimRewardButton, false);
  const engine::Ref<EndgameController> self(this);
  // Serves both unsuccessful outcomes. Unlike the win panel, which pays its plain reward after a
  // failed ad, this one gives nothing and lets the player try again or decline.
  auto reopen = [self] {
    if (!self) return;
    self->claim_busy_ = false;
    self->SetButtonsEnabled(self->claimRewardButton, self->noClaimRewardButton, true);
  };
  rules->ShowRewardedAds(
      "Claim_Item",
      [self, item] {
        if (!self) return;
        GameAnalytics::RewardedAdsSuccess("button_gameplay_claim_item");
        // Saved before the panel closes, because closing leads on to the next level.
        ShopSaveData::From(self->engine()).SaveClaimItemData(item.type, item.id);
        self->OnCloseClaimItemPanel();
      },
      reopen,
      [self, reopen] {
        if (self && self->game() != nullptr) self->game()->OnFailedAdsText();
        reopen();
      });
}

void EndgameController::OnPressNoClaim() {
  if (claim_busy_) return;
  claim_busy_ = true;
  PlaySound("ButtonClick");
  SetButtonsEnabled(claimRewardButton, noClaimRewardButton, false);
  const engine::Ref<EndgameController> self(this);
  AdsController* rules = ads();
  if (rules == nullptr) {
    OnCloseClaimItemPanel();
    return;
  }
  // Both callbacks close the panel, so a refusal moves on whether or not the ad was shown. Just
  // the first one logs an interstitial.
  rules->ShowInterAds(
      "No_Claim_Item_Reward",
      [self] {
        if (!self) return;
        self->OnCloseClaimItemPanel();
        GameAnalytics::InterstitialAdsSuccess("end_game_no_claim_item_reward");
      },
      [self] {
        if (self) self->OnCloseClaimItemPanel();
      });
}

void EndgameController::OnCloseClaimItemPanel() {
  // Claiming and declining meet here. The buttons stay off during the half-second shrink, and the
  // next level is asked for once, when it ends.
  SetButtonsEnabled(claimRewardButton, noClaimRewardButton, false);
  const engine::Ref<EndgameController> self(this);
  ScaleObject(engine(), panelRewardClaim.get(), 0.f, 0.5f, Ease::InOutBack, [self] {
    if (!self) return;
    if (self->panelRewardClaim) self->panelRewardClaim->SetActive(false);
    if (EndgameFlow* g = self->game()) g->NextLevel(false);
  });
}

// ---- bonus-level offer -----------------------------------------------------------------------

void EndgameController::ShowAskBonusPanel() {
  EndgameFlow* g = game();
  if (g == nullptr) return;
  bonus_busy_ = false;
  // Goes with the level 9 test in OnPressToBonusLevel, where entry needs no ad; the two must
  // change together.
  if (freeTag) freeTag->SetActive(g->currentLevel() == 9);
  SetButtonsEnabled(ToBonusLevelButton, DeclineBonusLevelButton, false);
  if (panelAskLevelBonus) {
    panelAskLevelBonus->SetActive(true);
    panelAskLevelBonus->transform().SetLocalScale({0.f, 0.f, 1.f});
    ScaleObject(engine(), panelAskLevelBonus.get(), 1.f, 0.5f, Ease::InOutBack);
  }
  const engine::Ref<EndgameController> self(this);
  PopInButton(ToBonusLevelButton, [self] {
    if (self) self->OnPressToBonusLevel();
  });
  PopInButton(DeclineBonusLevelButton, [self] {
    if (self) self->OnPressDeclineBonus();
  });
}

void EndgameController::OnPressToBonusLevel() {
  EndgameFlow* g = game();
  if (bonus_busy_ || g == nullptr) return;
  // The first offer comes after level 9 and skips the ad. Later ones, after 19, 29 and so on, need
  // a rewarded ad.
  if (g->currentLevel() == 9) {
    bonus_busy_ = true;
    OnCloseBonusPanel(true);
    return;
  }
  AdsController* rules = ads();
  // Returns before the busy flag is set, so the offer stays open and can still be declined.
  if (rules == nullptr || !network().IsRewardedAvailable()) {
    g->set_isPlayAds(false);
    g->OnNoAdsAvailable();
    return;
  }
  if (auto* look = ToBonusLevelButton->gameObject().GetComponent<ButtonChangeState>()) {
    look->ChangeState(true);
    look->ChangeContentState(true);
    look->ChangeOffText("", false);
  }
  bonus_busy_ = true;
  SetButtonsEnabled(ToBonusLevelButton, DeclineBonusLevelButton, false);
  const engine::Ref<EndgameController> self(this);
  // The first callback leads to the bonus level and the second to the next regular one. The third
  // keeps the offer open and switches its buttons on again.
  rules->ShowRewardedAds(
      "Level_Bonus",
      [self] {
        // Logged before self is tested, so the event counts even if this component has gone while
        // the ad was open.
        GameAnalytics::RewardedAdsSuccess("end_game_bonus_level_success");
        if (self) self->OnCloseBonusPanel(true);
      },
      [self] {
        GameAnalytics::RewardedAdsSuccess("end_game_bonus_level_failed");
        if (self) self->OnCloseBonusPanel(false);
      },
      [self] {
        if (!self) return;
        if (self->game() != nullptr) self->game()->OnFailedAdsText();
        self->bonus_busy_ = false;
        self->SetButtonsEnabled(self->ToBonusLevelButton, self->DeclineBonusLevelButton, true);
      });
}

void EndgameController::OnPressDeclineBonus() {
  if (bonus_busy_) return;
  bonus_busy_ = true;
  SetButtonsEnabled(ToBonusLevelButton, DeclineBonusLevelButton, false);
  const engine::Ref<EndgameController> self(this);
  // Shared by both interstitial callbacks and the case without an ads controller, so declining
  // leads to the regular level in each of them.
  auto regular = [self] {
    if (self) self->OnCloseBonusPanel(false);
  };
  if (AdsController* rules = ads()) {
    rules->ShowInterAds("No_Play_Level_Bonus", regular, regular);
  } else {
    regular();
  }
}

void EndgameController::OnCloseBonusPanel(bool isMoveToBonus) {
  // Level 9's free entry comes here without having switched the buttons off, so it is done here
  // for every route.
  SetButtonsEnabled(ToBonusLevelButton, DeclineBonusLevelButton, false);
  const engine::Ref<EndgameController> self(this);
  ScaleObject(engine(), panelAskLevelBonus.get(), 0.f, 0.5f, Ease::InOutBack,
              [self, isMoveToBonus] {
                if (!self) return;
                // The choice was copied into the callback at the press and is handed over when the
                // half-second shrink ends. bonus_busy_ stays set until the next offer is shown or
                // Dismiss runs.
                if (EndgameFlow* g = self->game()) g->NextLevel(isMoveToBonus);
                if (self->panelAskLevelBonus) self->panelAskLevelBonus->SetActive(false);
              });
}

}  // namespace inkway
