#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class GameObject;
}

namespace inkway {

// A cannon that shoots a ball along its own up axis, when a bound action calls FireCannon or,
// with isAutoFireAfterDraw, once when play starts. The muzzle (directionHead) is placed at the
// end of the barrel at start: half the width of the barrel's picture (the SpriteRenderer on
// its object or the first one below it), which is drawn along the barrel, times that
// picture's scale.
class CanonBarrel : public engine::Component {
 public:
  engine::AssetRef ballPrefab;
  engine::Ref<engine::GameObject> directionHead;
  float firePower = 3000000000.f;
  bool isAutoFireAfterDraw = false;

  void FireCannon();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Reflect(engine::TypeBuilder<CanonBarrel>& t);

 private:
  void StopListening();
  bool ReadBarrelWidth(float& width) const;
};

}  // namespace inkway
