/*
 * Starts the scale, move and fade tweens of the end-of-level panels. The three public functions
 * differ only in the TweenManager call they wrap in a lambda; Animate does the rest, either
 * running `done` at once or starting the tween and giving it its ease and completion.
 */
#include "game/endgame/panel_motion.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "game/game_services.h"

namespace inkway {
namespace {

// Tweens `target` with `start`; a missing target just finishes.
template <class Target, class Start>
void Animate(engine::Engine& engine, Target* target, engine::Ease ease, std::function<void()> done,
             Start start) {
  // Here `done` runs before the caller gets control back, so a caller must have its own state
  // ready before it starts an animation.
  if (target == nullptr) {
    if (done) done();
    return;
  }
  engine::Tween& tween = start(Services(engine).tweens, *target);
  tween.SetEase(ease);
  // An empty `done` is not registered, since calling an empty std::function throws.
  if (done) tween.OnComplete(std::move(done));
}

}  // namespace

void ScaleObject(engine::Engine& engine, engine::GameObject* object, float to, float duration,
                 engine::Ease ease, std::function<void()> done) {
  Animate(engine, object, ease, std::move(done),
          [to, duration](engine::TweenManager& t, engine::GameObject& o) -> engine::Tween& {
            return t.Scale(o.transform(), to, duration);
          });
}

void MoveObject(engine::Engine& engine, engine::GameObject* object, engine::Vec3 to, float duration,
                engine::Ease ease, std::function<void()> done) {
  Animate(engine, object, ease, std::move(done),
          [to, duration](engine::TweenManager& t, engine::GameObject& o) -> engine::Tween& {
            return t.Move(o.transform(), to, duration);
          });
}

void FadeImage(engine::Engine& engine, engine::Image* image, float to, float duration,
               engine::Ease ease, std::function<void()> done) {
  Animate(engine, image, ease, std::move(done),
          [to, duration](engine::TweenManager& t, engine::Image& i) -> engine::Tween& {
            return t.Fade(i, to, duration);
          });
}

}  // namespace inkway
