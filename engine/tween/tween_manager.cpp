/*
 * Creates tweens, advances them and stops them by key. Each factory wraps a getter and a setter in
 * a driver, and those with a target object also tag the tween with keys to kill it by and guards
 * that end it when an object is destroyed. Frame tweens and fixed-step tweens share one list, and
 * each pass advances only its own kind. Stopping a tween just flags it; the end of the next pass
 * drops it from the list.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Interpolates a value between the start it reads and a fixed end through a getter/setter pair.
template <class V>
class ValueDriver final : public TweenDriver {
 public:
  // start_ holds the end value only as a placeholder: Tween calls CaptureStart before it writes
  // anything.
  ValueDriver(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), start_(end), end_(end) {}

  // Runs after the delay, so a delayed tween starts from wherever the value is by then, not from
  // where it was at creation.
  void CaptureStart() override { start_ = get_(); }
  void Apply(float progress) override { set_(Lerp(start_, end_, progress)); }
  void ApplyStart() override { set_(start_); }
  void ApplyEnd() override { set_(end_); }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_;
  V end_;
};

// Callers name V explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class V>
std::unique_ptr<TweenDriver> MakeDriver(std::function<V()> get, std::function<void(V)> set, V end) {
  return std::make_unique<ValueDriver<V>>(std::move(get), std::move(set), end);
}

// The factories pass the current value as the fallback, so a NaN or infinite target gives a tween
// that ends on the value read at creation.
float Finite(float v, float fallback, const char* what) {
  if (std::isfinite(v)) return v;
  Log::Warning(std::string("Tween: ignoring a non-finite ") + what + " target value");
  return fallback;
}

// One bad component discards the whole vector, so the finite ones are not applied either.
Vec3 Finite(Vec3 v, Vec3 fallback, const char* what) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
  Log::Warning(std::string("Tween: ignoring a non-finite ") + what + " target value");
  return fallback;
}

// A polymorphic target that is also a scene component belongs to that component's object.
template <class T>
void TieToOwner(Tween& tween, T& target) {
  // A target that is not an Object gets no guard, and the driver holds a plain pointer to it, so
  // it must outlive the tween or have its tweens killed first.
  tween.AddKey(TweenKey(&target));
  if (auto* object = dynamic_cast<Object*>(&target)) tween.AddGuard(Ref<Object>(object));
  if (auto* component = dynamic_cast<Component*>(&target)) {
    // With the owner's key as well, killing by the game object also stops tweens on its
    // components.
    tween.AddKey(TweenKey(&component->gameObject()));
  }
}

}  // namespace

// The list owns the tween through a shared_ptr, which handle() needs for its weak pointer. The
// tween itself does not move when the vector grows, so the returned reference holds until the
// ended tween is dropped. One created during a pass waits in incoming_ and first advances in a
// later pass.
Tween& TweenManager::Add(std::unique_ptr<TweenDriver> driver, float duration) {
  auto tween = std::make_shared<Tween>(std::move(driver), duration);
  Tween& ref = *tween;
  (advancing_ ? incoming_ : tweens_).push_back(std::move(tween));
  return ref;
}

Tween& TweenManager::AddTransformTween(Transform& target, std::unique_ptr<TweenDriver> driver,
                                       float duration) {
  Tween& tween = Add(std::move(driver), duration);
  tween.AddKey(TweenKey(&target));
  // SetLink adds the game object as both key and guard. Tween checks the guard before it uses the
  // driver, whose closures hold a plain Transform pointer.
  tween.SetLink(&target.gameObject());
  return tween;
}

Tween& TweenManager::Move(Transform& target, Vec3 to, float duration) {
  Transform* t = &target;
  to = Finite(to, t->position(), "position");
  return AddTransformTween(
      target,
      MakeDriver<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, to),
      duration);
}

Tween& TweenManager::LocalMove(Transform& target, Vec3 to, float duration) {
  Transform* t = &target;
  to = Finite(to, t->localPosition(), "local position");
  return AddTransformTween(target,
                           MakeDriver<Vec3>([t] { return t->localPosition(); },
                                            [t](Vec3 v) { t->SetLocalPosition(v); }, to),
                           duration);
}

Tween& TweenManager::LocalMoveX(Transform& target, float to, float duration) {
  Transform* t = &target;
  to = Finite(to, t->localPosition().x, "local x");
  // Rereads the position at each write and replaces x alone, so a LocalMoveY running on the same
  // transform keeps its own progress.
  auto set = [t](float x) {
    Vec3 p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
  };
  return AddTransformTween(target, MakeDriver<float>([t] { return t->localPosition().x; }, set, to),
                           duration);
}

Tween& TweenManager::LocalMoveY(Transform& target, float to, float duration) {
  Transform* t = &target;
  to = Finite(to, t->localPosition().y, "local y");
  auto set = [t](float y) {
    Vec3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
  };
  return AddTransformTween(target, MakeDriver<float>([t] { return t->localPosition().y; }, set, to),
                           duration);
}

// Interpolates the plain angle and does not look for the shorter way round: from 350 to 10 it
// turns back 340 degrees, not forward 20.
Tween& TweenManager::Rotate(Transform& target, float to_degrees, float duration) {
  Transform* t = &target;
  to_degrees = Finite(to_degrees, t->eulerZ(), "rotation");
  return AddTransformTween(
      target,
      MakeDriver<float>([t] { return t->eulerZ(); }, [t](float z) { t->SetEulerZ(z); }, to_degrees),
      duration);
}

Tween& TweenManager::LocalRotate(Transform& target, float to_degrees, float duration) {
  Transform* t = &target;
  to_degrees = Finite(to_degrees, t->localEulerZ(), "local rotation");
  return AddTransformTween(target,
                           MakeDriver<float>([t] { return t->localEulerZ(); },
                                             [t](float z) { t->SetLocalEulerZ(z); }, to_degrees),
                           duration);
}

Tween& TweenManager::Scale(Transform& target, Vec3 to, float duration) {
  Transform* t = &target;
  to = Finite(to, t->localScale(), "scale");
  return AddTransformTween(
      target,
      MakeDriver<Vec3>([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, to),
      duration);
}

Tween& TweenManager::Scale(Transform& target, float to, float duration) {
  // A non-finite factor makes all three components non-finite, so the Vec3 overload rejects it
  // with a single warning.
  return Scale(target, Vec3{to, to, to}, duration);
}

Tween& TweenManager::Fade(Fadeable& target, float to_alpha, float duration) {
  Fadeable* f = &target;
  to_alpha = Finite(to_alpha, f->alpha(), "alpha");
  Tween& tween = Add(
      MakeDriver<float>([f] { return f->alpha(); }, [f](float a) { f->set_alpha(a); }, to_alpha),
      duration);
  // A Fadeable need not be a component, so the owner is looked up at run time instead of through
  // SetLink.
  TieToOwner(tween, target);
  return tween;
}

Tween& TweenManager::Fill(Fillable& target, float to_amount, float duration) {
  Fillable* f = &target;
  to_amount = Finite(to_amount, f->fillAmount(), "fill");
  Tween& tween = Add(MakeDriver<float>([f] { return f->fillAmount(); },
                                       [f](float a) { f->set_fillAmount(a); }, to_amount),
                     duration);
  TieToOwner(tween, target);
  return tween;
}

// The tween gets no key or guard here: unless the caller adds them, KillKey cannot find it, and
// whatever the two functions capture must live as long as it does.
Tween& TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                        float duration) {
  if (!getter || !setter) {
    Log::Warning("Tween: a value tween needs both a getter and a setter; it will do nothing");
    Tween& tween = Add(MakeDriver<float>([] { return 0.f; }, [](float) {}, 0.f), duration);
    tween.Kill();
    return tween;
  }
  // The getter is called here even when the target is finite, and again when the tween starts, so
  // it should have no side effects.
  to = Finite(to, getter(), "value");
  return Add(MakeDriver<float>(std::move(getter), std::move(setter), to), duration);
}

void TweenManager::AdvanceTweens(Engine& engine) {
  Advance(engine.time().delta_time(), engine.time().unscaled_delta_time());
}

void TweenManager::BeginFixedStep(Engine& engine) {
  AdvanceFixed(engine.time().fixed_delta_time());
}

void TweenManager::Advance(float game_dt, float real_dt) {
  Pass(false, game_dt, real_dt);
}

void TweenManager::AdvanceFixed(float dt) {
  // Both times are the same step, so a tween set to real time after SetFixedUpdate still moves by
  // the fixed step.
  Pass(true, dt, dt);
}

// Advances the tweens of one kind, then drops ended ones of both kinds, and only then takes in
// those started meanwhile, which therefore get no time from this pass.
void TweenManager::Pass(bool fixed, float game_dt, float real_dt) {
  advancing_ = true;
  // Index loop: callbacks may kill tweens (they are only flagged here) and start new ones
  // (they wait in incoming_), so the list itself does not change during the pass.
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    const std::shared_ptr<Tween> tween = tweens_[i];
    if (!tween->active() || tween->fixedUpdate() != fixed) continue;
    tween->Advance(tween->realTime() ? real_dt : game_dt);
  }
  advancing_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->active(); });
  for (auto& tween : incoming_) {
    // A tween killed while it was still waiting is dropped here without having touched its target.
    if (tween->active()) tweens_.push_back(std::move(tween));
  }
  incoming_.clear();
}

// Returns how many active tweens matched. With `complete`, each jumps to its end and runs its
// callback, except that endless ones settle without a callback and those whose target is gone are
// just killed; these count too.
int TweenManager::KillKey(const void* key, bool complete) {
  if (key == nullptr) return 0;
  int stopped = 0;
  // Completion callbacks may start tweens; new ones land past `count` or in incoming_ and
  // are not touched by this call.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
    // A copy, not a reference: a completion callback may add tweens and reallocate the vector. The
    // size check in the loop covers a callback that makes the list shorter.
    const std::shared_ptr<Tween> tween = tweens_[i];
    // Checked at each turn, since an earlier callback may already have ended this tween; it is
    // then not counted.
    if (!tween->active() || !tween->HasKey(key)) continue;
    complete ? tween->Complete() : tween->Kill();
    ++stopped;
  }
  const std::size_t incoming = incoming_.size();
  for (std::size_t i = 0; i < incoming && i < incoming_.size(); ++i) {
    const std::shared_ptr<Tween> tween = incoming_[i];
    if (!tween->active() || !tween->HasKey(key)) continue;
    complete ? tween->Complete() : tween->Kill();
    ++stopped;
  }
  return stopped;
}

// A tween still in its delay or waiting in incoming_ counts as running; a null key matches
// nothing.
bool TweenManager::IsTweeningKey(const void* key) const {
  auto running = [key](const std::shared_ptr<Tween>& t) {
    return t->active() && t->HasKey(key);
  };
  return key != nullptr && (std::any_of(tweens_.begin(), tweens_.end(), running) ||
                            std::any_of(incoming_.begin(), incoming_.end(), running));
}

// Sets flags only and leaves both lists as they are, so a callback may call it in the middle of a
// pass. No completion callbacks run.
void TweenManager::KillAll() {
  for (const auto& t : tweens_) t->Kill();
  for (const auto& t : incoming_) t->Kill();
}

// Counts by flag because ended tweens stay in the lists until a pass removes them, so the list
// sizes may be too high.
std::size_t TweenManager::activeCount() const {
  auto running = [](const std::shared_ptr<Tween>& t) {
    return t->active();
  };
  return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), running) +
                                  std::count_if(incoming_.begin(), incoming_.end(), running));
}

}  // namespace engine
