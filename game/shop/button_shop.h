#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/shop/purchase_type.h"

namespace inkway {

// One item button of a shop tab: the item's picture, the selection mark, and the badge that
// tells how the item is obtained (an ad counter "1/3" or a coin price).
class ButtonShop : public engine::Component {
 public:
  engine::Ref<engine::Image> CoverImage;
  engine::Ref<engine::Image> ProdImage;
  engine::Ref<engine::GameObject> spineSmoke;  // the trail shown inside a smoke-trail button
  engine::Ref<engine::Image> selectedImage;
  engine::Ref<engine::Image> LockedImage;
  engine::Ref<engine::Button> button;  // its own image is a background button's picture
  engine::Ref<engine::GameObject> panelAds;
  engine::Ref<engine::Text> txtAdsCount;
  std::int32_t b_adsCount = 0;
  std::int32_t b_adsWatched = 0;
  engine::Ref<engine::GameObject> panelCoin;
  engine::Ref<engine::Text> txtCoinPrice;
  engine::Ref<engine::GameObject> adsIcon;  // on a coin item the player cannot afford
  std::int32_t b_priceCoin = 0;

  PurchaseType pType() const { return _pType; }
  // Shows the ad badge exactly for Ads and the price badge exactly for Coin.
  void set_pType(PurchaseType type);
  bool isPurchased() const { return _isPurchased; }
  // true hides both badges.
  void set_isPurchased(bool purchased);

  void Init(const std::string& itemImage, PurchaseType purchaseType, std::int32_t price,
            std::int32_t adsCount, std::int32_t adsWatched);
  void InitBackground(const std::string& itemImage, PurchaseType purchaseType, std::int32_t price,
                      std::int32_t adsCount, std::int32_t adsWatched);
  void InitSmoke(const engine::AssetRef& smokePrefab, PurchaseType purchaseType, std::int32_t price,
                 std::int32_t adsCount, std::int32_t adsWatched);
  void CheckShowIconAds();
  // The counter text with `adsWatched` as the watched count.
  void UpdateAdsCount(std::int32_t adsWatched);

  void Locked();
  void Unlocked();
  void SmokeLocked();
  void SmokeUnlocked();
  void BGLocked();
  void BGUnlocked();
  void Selected();
  void Deselected();
  bool isSelected() const;

  engine::CallbackKey AddEventOnClickButton(std::function<void()> action);
  void RemoveEventButton(const engine::CallbackKey& key);
  void RemoveAllEventButton();

  void Awake() override;

  static void Reflect(engine::TypeBuilder<ButtonShop>& t);

 private:
  void SetCounts(PurchaseType purchaseType, std::int32_t price, std::int32_t adsCount,
                 std::int32_t adsWatched);

  PurchaseType _pType = PurchaseType::None;
  bool _isPurchased = false;
};

}  // namespace inkway
