/*
 * Drops balls through trigger zones that change colour while occupied. BallDropper creates and
 * removes the balls from its Update, and the physics callbacks on TriggerLight count them in and
 * out. The two components share no state: they meet through the colliders alone.
 */
#include <vector>

#include "app/sandbox_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefab/engine_components.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

namespace inkway {
namespace {

constexpr float kDropY = 5.6f;    // just above the top of the view
constexpr float kFloorY = -5.6f;  // balls below this are gone
constexpr float kDropEvery = 0.3f;

// Drops a ball every so often at one of a few columns and removes balls that fell out of view.
class BallDropper : public engine::Component {
 public:
  // Adding the interval rather than resetting keeps the overshoot: 0.1 left and a 0.15 frame give
  // -0.05, then 0.25. The timer starts at 0, so the first update drops a ball. A long frame still
  // drops just one.
  void Update() override {
    until_next_ -= engine().time().delta_time();
    if (until_next_ <= 0.f) {
      until_next_ += kDropEvery;
      Drop();
    }
    std::erase_if(balls_, [this](const engine::Ref<engine::GameObject>& ball) {
      // The ball may have been destroyed elsewhere; its stale entry is dropped before the position
      // is read.
      if (ball.get() == nullptr) return true;
      if (ball->transform().position().y > kFloorY) return false;
      engine().Destroy(ball.get());
      return true;
    });
  }

 private:
  // The count gives both name and column: "Ball 0" and "Ball 4" both fall at x = -1.4.
  void Drop() {
    static constexpr float kColumns[] = {-1.4f, 0.3f, 1.5f, -0.4f};
    engine::GameObject* ball = engine().CreateObject("Ball " + std::to_string(dropped_));
    ball->transform().SetLocalPosition(engine::Vec2{kColumns[dropped_ % 4], kDropY});
    ++dropped_;
    ball->AddComponent<engine::Rigidbody2D>();
    const engine::Sprite art = engine::ArtSprite(engine(), "cannon_ball");
    ball->AddComponent<engine::CircleCollider2D>()->SetRadius(art.size.x * 0.5f);
    auto* sprite = ball->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(art);
    sprite->SetSortingOrder(2);
    balls_.emplace_back(ball);
  }

  float until_next_ = 0.f;
  int dropped_ = 0;
  std::vector<engine::Ref<engine::GameObject>> balls_;
};

}  // namespace

// A count, not a flag: with two balls inside, one leaving makes it 1 and the zone stays lit.
void TriggerLight::OnTriggerEnter2D(engine::Collider2D&) {
  ++inside_;
  ++enters_;
  Show();
}

void TriggerLight::OnTriggerExit2D(engine::Collider2D&) {
  // Keeps the count from going negative on an exit without a counted enter.
  if (inside_ > 0) --inside_;
  Show();
}

void TriggerLight::Show() {
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) {
    sprite->SetColor(lit() ? kLit : kDark);
  }
}

// Balls fall through three trigger zones, which light up while a ball is inside them.
void BuildTriggersSandbox(engine::Engine& engine) {
  EnsureSandboxServices(engine);
  // Zones are 4.8 wide around x = 0, so the drop columns all lie within them.
  const float zone_y[] = {2.8f, 0.4f, -2.0f};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* zone =
        CreateStaticBox(engine, "Zone " + std::to_string(i + 1), {0.f, zone_y[i]}, {4.8f, 0.9f},
                        0.f, TriggerLight::kDark);
    // CreateStaticBox makes a solid box; as a trigger it lets the balls pass and reports them.
    zone->GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    zone->AddComponent<TriggerLight>();
  }
  engine.CreateObject("Dropper")->AddComponent<BallDropper>();
}

}  // namespace inkway
