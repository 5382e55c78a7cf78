#include "game/endgame/panel_motion.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"

namespace inkway {
namespace {

void Finish(engine::Tween* tween, engine::Ease ease, std::function<void()> done) {
  tween->SetEase(ease);
  if (done) tween->OnComplete(std::move(done));
}

}  // namespace

void ScaleObject(engine::Engine& engine, engine::GameObject* object, float to, float duration,
                 engine::Ease ease, std::function<void()> done) {
  if (object == nullptr) {
    if (done) done();
    return;
  }
  auto* tweens = engine.service<engine::TweenManager>();
  if (tweens == nullptr) {
    object->transform().SetLocalScale({to, to, 1.f});
    if (done) done();
    return;
  }
  Finish(&tweens->Scale(object->transform(), to, duration), ease, std::move(done));
}

void MoveObject(engine::Engine& engine, engine::GameObject* object, engine::Vec3 to, float duration,
                engine::Ease ease, std::function<void()> done) {
  if (object == nullptr) {
    if (done) done();
    return;
  }
  auto* tweens = engine.service<engine::TweenManager>();
  if (tweens == nullptr) {
    object->transform().SetPosition(to);
    if (done) done();
    return;
  }
  Finish(&tweens->Move(object->transform(), to, duration), ease, std::move(done));
}

void FadeImage(engine::Engine& engine, engine::Image* image, float to, float duration,
               engine::Ease ease, std::function<void()> done) {
  if (image == nullptr) {
    if (done) done();
    return;
  }
  auto* tweens = engine.service<engine::TweenManager>();
  if (tweens == nullptr) {
    image->set_alpha(to);
    if (done) done();
    return;
  }
  Finish(&tweens->Fade(*image, to, duration), ease, std::move(done));
}

}  // namespace inkway
