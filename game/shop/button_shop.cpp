/*
 * One shop button, used for cars, trails and backgrounds. An Init method sets the picture, then
 * SetCounts fills in the price and ad figures; the locked or unlocked look comes after that,
 * because unlocking hides the price panels that SetCounts may have shown. Selection is held in the
 * mark's own object and not in a separate field.
 */
#include "game/shop/button_shop.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefab/engine_components.h"
#include "engine/storage/settings_store.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/shop/shop_save_data.h"
#include "game/shop/trail_picture.h"

namespace inkway {
namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the component's whole object, children included, which differs from disabling the
// component alone.
template <class T>
void ShowOwner(const engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

}  // namespace

void ButtonShop::Reflect(engine::TypeBuilder<ButtonShop>& t) {
  t.Field("CoverImage", &ButtonShop::CoverImage)
      .Field("ProdImage", &ButtonShop::ProdImage)
      .Field("selectedImage", &ButtonShop::selectedImage)
      .Field("LockedImage", &ButtonShop::LockedImage)
      .Field("button", &ButtonShop::button)
      .Field("panelAds", &ButtonShop::panelAds)
      .Field("txtAdsCount", &ButtonShop::txtAdsCount)
      .Field("panelCoin", &ButtonShop::panelCoin)
      .Field("txtCoinPrice", &ButtonShop::txtCoinPrice)
      .Field("adsIcon", &ButtonShop::adsIcon);
}

void ButtonShop::Awake() {
  // A button assigned in the prefab wins; otherwise the one on this object is used.
  if (!button) button = gameObject().GetComponent<engine::Button>();
}

// At most one of the two price panels shows; a type other than Ads or Coin hides both.
void ButtonShop::set_pType(PurchaseType type) {
  Show(panelAds, type == PurchaseType::Ads);
  Show(panelCoin, type == PurchaseType::Coin);
  _pType = type;
}

// Passing false does not bring a price panel back; set_pType does that.
void ButtonShop::set_isPurchased(bool purchased) {
  if (purchased) {
    Show(panelAds, false);
    Show(panelCoin, false);
  }
  _isPurchased = purchased;
}

// The fields are set before the steps that read them: b_priceCoin for CheckShowIconAds, b_adsCount
// for UpdateAdsCount. One ad watched of three reads "1/3".
void ButtonShop::SetCounts(PurchaseType purchaseType, std::int32_t price, std::int32_t adsCount,
                           std::int32_t adsWatched) {
  ShowOwner(CoverImage, false);
  set_pType(purchaseType);
  b_priceCoin = price;
  if (txtCoinPrice) txtCoinPrice->set_text(std::to_string(price));
  b_adsCount = adsCount;
  UpdateAdsCount(adsWatched);
  // For other purchase types the ad icon is left as it was.
  if (purchaseType == PurchaseType::Coin) CheckShowIconAds();
}

void ButtonShop::Init(const std::string& itemImage, PurchaseType purchaseType, std::int32_t price,
                      std::int32_t adsCount, std::int32_t adsWatched) {
  if (ProdImage) ProdImage->set_sprite(engine::ArtSprite(engine(), itemImage));
  SetCounts(purchaseType, price, adsCount, adsWatched);
}

void ButtonShop::InitBackground(const std::string& itemImage, PurchaseType purchaseType,
                                std::int32_t price, std::int32_t adsCount,
                                std::int32_t adsWatched) {
  // The picture goes on the button's own image, since BGLocked and BGUnlocked hide ProdImage.
  if (auto* image = button ? button->gameObject().GetComponent<engine::Image>() : nullptr) {
    image->set_sprite(engine::ArtSprite(engine(), itemImage));
  }
  SetCounts(purchaseType, price, adsCount, adsWatched);
}

void ButtonShop::InitSmoke(const engine::AssetRef& smokePrefab, PurchaseType purchaseType,
                           std::int32_t price, std::int32_t adsCount, std::int32_t adsWatched) {
  // Removes the trail picture of an earlier call, so a repeated setup does not stack two. With an
  // empty prefab spineSmoke stays null.
  if (spineSmoke) engine().Destroy(spineSmoke.get());
  spineSmoke = nullptr;
  // The trail's picture sits inside the product image, where a car button shows its car.
  engine::GameObject* frame = ProdImage ? &ProdImage->gameObject() : &gameObject();
  if (!smokePrefab.empty()) spineSmoke = SpawnTrailPicture(engine(), smokePrefab, frame);
  SetCounts(purchaseType, price, adsCount, adsWatched);
}

// Shows the ad icon when the balance is below the price: 50 coins against 100 shows it, exactly
// 100 hides it.
void ButtonShop::CheckShowIconAds() {
  Show(adsIcon, PlayerProgress(Services(engine()).store).Get(stored::kCoin) < b_priceCoin);
}

void ButtonShop::UpdateAdsCount(std::int32_t adsWatched) {
  b_adsWatched = adsWatched;
  if (txtAdsCount) {
    txtAdsCount->set_text(std::to_string(b_adsWatched) + "/" + std::to_string(b_adsCount));
  }
}

// Price panels stay as SetCounts left them, so a locked item still shows its cost.
void ButtonShop::Locked() {
  Deselected();
  _isPurchased = false;
}

void ButtonShop::Unlocked() {
  Deselected();
  set_isPurchased(true);
}

// A trail button's product picture is hidden by switching the image off, not its object,
// which holds the trail's picture.
void ButtonShop::SmokeLocked() {
  Locked();
  if (ProdImage) ProdImage->SetEnabled(false);
}

void ButtonShop::SmokeUnlocked() {
  Unlocked();
  if (ProdImage) ProdImage->SetEnabled(false);
}

// Leaves the selection mark alone, unlike Locked, so the mark BGPanel set in BeforeLooks survives.
void ButtonShop::BGLocked() {
  ShowOwner(CoverImage, false);
  ShowOwner(ProdImage, false);
  _isPurchased = false;
}

// Keeps the selection mark as BGLocked does, and also hides the price panels through
// set_isPurchased.
void ButtonShop::BGUnlocked() {
  ShowOwner(CoverImage, false);
  ShowOwner(ProdImage, false);
  set_isPurchased(true);
}

void ButtonShop::Selected() {
  ShowOwner(selectedImage, true);
}

void ButtonShop::Deselected() {
  ShowOwner(selectedImage, false);
}

// False when there is no mark image. It reads the mark's own active flag, so a hidden parent does
// not change the answer.
bool ButtonShop::isSelected() const {
  return selectedImage && selectedImage->gameObject().activeSelf();
}

// Returns an empty key when there is no button or no action; otherwise the key is what
// RemoveEventButton needs to take this listener off again.
engine::CallbackKey ButtonShop::AddEventOnClickButton(std::function<void()> action) {
  if (!button || !action) return {};
  return button->onClick.AddListener(std::move(action));
}

void ButtonShop::RemoveEventButton(const engine::CallbackKey& key) {
  if (button) button->onClick.RemoveListener(key);
}

// Also drops listeners whose keys the caller does not hold.
void ButtonShop::RemoveAllEventButton() {
  if (button) button->onClick.RemoveAllListeners();
}

}  // namespace inkway
