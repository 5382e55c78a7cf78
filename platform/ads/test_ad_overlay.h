#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

namespace platform::ads {

class AdStage;
class SimulatedAdNetworks;

// What the simulated networks put on screen, drawn over the game on a canvas of its own: the
// fullscreen test ad (network, format, placement, filling network, a countdown, a close button,
// the reward state), banner and MREC views at their places and sizes, and the consent form.
// It follows the ad stage every frame and sends the player's clicks back to it.
class TestAdOverlay : public engine::Component {
 public:
  // Creates the overlay's persistent canvas over everything else; null when the engine has no
  // simulated ad networks.
  static TestAdOverlay* Create(engine::Engine& engine);

  void Awake() override;
  void LateUpdate() override;

 private:
  struct BannerSlot {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> label;
  };
  void Build();
  void SyncFullscreen(SimulatedAdNetworks& networks);
  void SyncBanners(SimulatedAdNetworks& networks);
  void SyncConsent(SimulatedAdNetworks& networks);

  engine::Ref<engine::GameObject> fullscreen_;
  engine::Ref<engine::Text> title_;
  engine::Ref<engine::Text> details_;
  engine::Ref<engine::Text> countdown_;
  engine::Ref<engine::GameObject> close_button_;
  engine::Ref<engine::GameObject> consent_;
  std::vector<BannerSlot> banners_;
  // The stage and its change count at the last sync.
  const AdStage* synced_stage_ = nullptr;
  std::optional<std::uint64_t> synced_changes_;
};

}  // namespace platform::ads
