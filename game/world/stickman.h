#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace inkway {

enum class HitDirection { LEFT = 0, RIGHT = 1 };
inline constexpr engine::EnumEntry<HitDirection> kHitDirectionNames[] = {
    {HitDirection::LEFT, "LEFT"}, {HitDirection::RIGHT, "RIGHT"}};
inline std::span<const engine::EnumEntry<HitDirection>> EnumNames(HitDirection) {
  return kHitDirectionNames;
}

// A stick figure standing in the way. While the level plays, a car, a drawn line or a harmful
// object touching it kills it, and its death stops every spawned car, which loses the level.
// The dead figure no longer blocks anything.
class Stickman : public engine::Component {
 public:
  HitDirection hitDirection = HitDirection::LEFT;
  bool isRandomAction = false;
  bool isDead = false;
  std::vector<std::string> actionName;
  std::string deadLeftName;
  std::string deadRightName;
  engine::Ref<engine::SkeletonAnimation> StickerManBody;
  engine::Ref<engine::Collider2D> StickerManCollider;
  engine::Ref<engine::Rigidbody2D> StickerManRiggid;
  engine::Ref<engine::GameObject> WhiteSmoke;

  void OnCarHit();
  void DefaultState();

  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  static void Reflect(engine::TypeBuilder<Stickman>& t);

 private:
  bool Alive() const;

  // Idle picks are random but repeatable, so a level looks the same in every run.
  std::minstd_rand rng_{20240601u};
};

}  // namespace inkway
