#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/reward_type.h"
#include "game/shop/shop_database.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_state.h"

namespace inkway {

class AdsController;
class ShopPanel;

// The shop screen over the current level: three tabs (cars, smoke trails, backgrounds), the
// coin balance, a random purchase of a not-owned item of the open tab, coins for a rewarded ad
// and a one-level background trial for one. Leaving always rebuilds the current level, so the
// applied car, trail and background show at once. It also owns the stored-ownership
// operations every reward screen goes through, and is the route to the game's ad rules.
// Everything but the screen works before the screen exists; the parts (ShopScreenParts) are
// set once it is built.
class ShopController : public engine::Component, public ShopScreenParts {
 public:
  using ShopState = inkway::ShopState;

  static ShopController* instance;

  // The shop's screen, built from its own prefab the first time the player opens the shop
  // (a game that never opens it never pays for it): under `screenParent`, just before the
  // first of the children named in `screenBefore` that exists, so the screens after it
  // (settings, the confirm popup) still cover it.
  engine::AssetRef screenPrefab;
  engine::Ref<engine::GameObject> screenParent;
  std::vector<std::string> screenBefore;
  // The catalogue; loaded from the assets folder at Awake when nothing set it before.
  std::shared_ptr<const ShopDatabase> shopDatabase;
  std::int32_t defaultPrice = 300;
  std::int32_t currentCarID = 0;
  std::int32_t currentSmokeID = 0;
  std::int32_t currentBGID = 0;
  bool isTryingBackground = false;
  int tryingBackgroundID = 0;
  engine::Ref<AdsController> adsController;

  // Builds the screen when there is none yet (opening the shop does it too). False when it
  // cannot be built: no prefab named, or one missing, broken or without a ShopScreen at its
  // root (logged).
  bool EnsureScreen();
  bool screenBuilt() const { return static_cast<bool>(shopPanel); }

  ShopState shopState() const { return _shopState; }
  // Shows exactly that tab's content and lights its tab button.
  void set_shopState(ShopState state);

  void ShowShop();
  void ShowShopTab(ShopState shop);
  void BackButtonClick();
  void ExitShop();
  void ExitShopNoConfirm();
  void DoExitAndSetupNextScene();
  void OnRandomPurchaseItem();
  void OnWatchAdsAddCoin();
  void OnWathAdsTryBackground();
  void OnSuccessTryBackground();
  void OnFailedTryBackground();
  void OnSuccessAddCoin();
  void OnFailedAddCoin();
  // A rewarded ad ended without its reward: the failed-ad notice.
  void OnFailWatchReward();
  // Stores the balance plus `value` at once, then counts the shown balance up over half a
  // second of game time.
  void IncreaseCoin(int value);
  void SetPurchaseButtonState();
  void SetDefaultAdsButtonState();
  // A uniformly drawn integer from 0 to max - 1, as a float (0 for max < 1).
  float getRandomItem(int max);
  // Not-owned ids of the open tab that a random purchase may draw: never item 0, never one
  // without a purchase path.
  std::vector<std::int32_t> RandomPurchaseCandidates() const;

  // Stored ownership.
  void CheckSavedDataShop();
  // With at least `price` coins: spends them, records `id` as owned under `kind`, rebuilds
  // that panel and plays "WinSound". False (and nothing changes) when short of coins.
  bool PurchaseItem(ShopState kind, std::int32_t id, std::int32_t price);
  bool PurchaseItem(const std::string& id, std::int32_t price);
  // Records `id` as owned under `kind` (the applied item is unchanged), rebuilds that panel,
  // refreshes the purchase button and the coin text.
  void SavePurchaseData(ShopState kind, std::int32_t id);
  void SavePurchaseData(const std::string& id);
  // Grants an item whatever the tab and makes it the applied one.
  void SaveClaimItemData(RewardType type, std::int32_t id);
  // Rewarded ads watched for item `id` of `kind`; the key follows the item's own kind.
  std::int32_t GetWatchedAdsData(ShopState kind, std::int32_t id) const;
  void SavePurchaseAdsData(ShopState kind, std::int32_t id, std::int32_t adsCount,
                           const std::function<void()>& callback = {});
  const CarData* getCarData(int id) const;
  const SmokeData* getSmokeData(int id) const;
  const BackgroundData* getBackgroundData(int id) const;

  // Reads the applied car into currentCarID through the car panel (directly when the scene
  // has none).
  void GetPurchasedCar();
  // currentCarID, currentSmokeID or currentBGID.
  std::int32_t& CurrentIDOf(ShopState kind);
  ShopPanel* PanelOf(ShopState kind) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<ShopController>& t);

 private:
  // Hooks the screen's buttons to the shop and hides the screen on the open tab.
  void WireScreen();
  void RebuildPanel(ShopState kind);
  void RefreshCoinText();
  std::int32_t StoredCoins() const;
  engine::Routine IncreaseCoinRoutine(int start, int value);

  ShopState _shopState = ShopState::CAR;
  bool screen_wired_ = false;
  std::uint64_t random_state_ = 0x9E3779B97F4A7C15ull;
  engine::RoutineHandle coin_count_;
};

}  // namespace inkway
