/*
 * Enters the game's component types in the engine's type registry, each under a string name. The
 * art is registered first because reading a prefab checks the pictures it names, so this has to
 * run before any prefab is read. World types are added by RegisterWorldComponents, called on the
 * same registry, while flow, panels, shop, ads and traps are listed here one by one.
 */
#include "game/game_components.h"

#include "engine/reflection/type_registry.h"
#include "game/art/game_art.h"
#include "game/endgame/confirm_popup_controller.h"
#include "game/endgame/endgame_controller.h"
#include "game/endgame/win_popup_controller.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/loading_controller.h"
#include "game/sdkglue/ads_controller.h"
#include "game/sdkglue/sdk_initializer.h"
#include "game/settings/button_change_state.h"
#include "game/settings/button_fx.h"
#include "game/settings/rate_us_panel.h"
#include "game/settings/setting_controller.h"
#include "game/settings/setting_screen.h"
#include "game/settings/star_rate.h"
#include "game/settings/test_panel_controller.h"
#include "game/shop/bg_panel.h"
#include "game/shop/button_shop.h"
#include "game/shop/car_panel.h"
#include "game/shop/shop_controller.h"
#include "game/shop/shop_screen.h"
#include "game/shop/smoke_panel.h"
#include "game/world/traps/canon_ball.h"
#include "game/world/traps/canon_barrel.h"
#include "game/world/traps/celling_spike.h"
#include "game/world/traps/lazer_trap.h"
#include "game/world/traps/pressure_button.h"
#include "game/world/traps/tnt_barrel_bomb.h"
#include "game/world/traps/trap_push_bar.h"
#include "game/world/traps/trap_saw.h"
#include "game/world/world_components.h"
#include "sdk/ads/show_hide_banner_controller.h"

namespace inkway {

void RegisterGameComponents(engine::TypeRegistry& registry) {
  // The game's prefabs name its pictures, which are checked as a prefab is read.
  RegisterGameArt();
  // Game flow.
  registry.Register<GameController>("GameController");
  // LevelController's Reflect is defined in level_controller_reflect.cpp, apart from its other
  // methods; a change to its exposed fields belongs there.
  registry.Register<LevelController>("LevelController");
  registry.Register<LoadingController>("LoadingController");
  // End of level, settings, shop and ads.
  registry.Register<EndgameController>("EndgameController");
  // EndgameController, ConfirmPopupController, SettingController, RateUsPanel and ShopController
  // are also the types GameScreens holds references to, so the scene's "screens" record depends on
  // them.
  registry.Register<ConfirmPopupController>("ConfirmPopupController");
  registry.Register<WinPopupController>("WinPopupController");
  registry.Register<SettingController>("SettingController");
  registry.Register<SettingScreen>("SettingScreen");
  registry.Register<RateUsPanel>("RateUsPanel");
  registry.Register<StarRate>("StarRate");
  registry.Register<TestPanelController>("TestPanelController");
  registry.Register<ButtonFX>("ButtonFX");
  registry.Register<ButtonChangeState>("ButtonChangeState");
  registry.Register<ShopController>("ShopController");
  registry.Register<ShopScreen>("ShopScreen");
  registry.Register<ButtonShop>("ButtonShop");
  registry.Register<CarPanel>("CarPanel");
  registry.Register<SmokePanel>("SmokePanel");
  registry.Register<BGPanel>("BGPanel");
  registry.Register<AdsController>("AdsController");
  registry.Register<SDKInitializer>("SDKInitializer");
  // Screens that want a banner or an MREC while they are open.
  registry.Register<VelmorFoundation::Ads::ShowHideBannerController>("ShowHideBannerController");
  // Both banner types live in the SDK's namespace but are registered under the bare class name,
  // like the game's own.
  registry.Register<VelmorFoundation::Ads::ShowHideMRECAdsController>("ShowHideMRECAdsController");
  // Drawing and the physical world.
  RegisterWorldComponents(registry);
  // Traps.
  registry.Register<PressureButton>("PressureButton");
  // Register is a template on the concrete type, so a new trap needs its header included above as
  // well as a line here.
  registry.Register<TrapSaw>("TrapSaw");
  registry.Register<CanonBarrel>("CanonBarrel");
  registry.Register<CanonBall>("CanonBall");
  registry.Register<CellingSpike>("CellingSpike");
  registry.Register<LazerTrap>("LazerTrap");
  registry.Register<TNTBarrelBomb>("TNTBarrelBomb");
  // The name is a literal, not derived from the type: renaming the class leaves the registered
  // name as it was.
  registry.Register<TrapPushBar>("TrapPushBar");
}

}  // namespace inkway
