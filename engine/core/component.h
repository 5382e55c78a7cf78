#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "engine/routine/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
struct Collision2D;
class Collider2D;

// Behaviour attached to a scene object. The engine calls the hooks at fixed moments:
//   Awake once, when the object is first active (after a prefab's fields are all set);
//   OnEnable / OnDisable whenever the component becomes active and enabled or stops being so;
//   Start once, before the first FixedUpdate or Update it receives;
//   FixedUpdate per fixed step, Update and LateUpdate per frame, while active and enabled;
//   OnDestroy at the end of the frame in which it (or its object) was destroyed.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Runs the routine's first step now; later steps follow its waits. Refused (warning, empty
  // handle) while the component is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Engine hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Physics contacts, dispatched after the physics step.
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}

  // The per-frame hooks a component's type overrides: the engine's passes skip components that
  // keep the empty ones without touching them. Unknown (all set) unless built by
  // MakeComponent, as AddComponent<T> and the prefab loader do.
  static constexpr std::uint8_t kFixedUpdateHook = 1U << 0U;
  static constexpr std::uint8_t kUpdateHook = 1U << 1U;
  static constexpr std::uint8_t kLateUpdateHook = 1U << 2U;
  static constexpr std::uint8_t kAllFrameHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
  template <class T>
  static constexpr std::uint8_t FrameHooksOf();
  // Likewise for the contact hooks, one bit each: a component that overrides none of a kind's
  // three hooks is not told about contacts of that kind, and nobody measures them for it;
  // a touch that stays is followed only for those who hear stays (or, for collisions, the
  // exit, which reports the last stay's velocity).
  static constexpr std::uint8_t kCollisionEnterHook = 1U << 0U;
  static constexpr std::uint8_t kCollisionStayHook = 1U << 1U;
  static constexpr std::uint8_t kCollisionExitHook = 1U << 2U;
  static constexpr std::uint8_t kTriggerEnterHook = 1U << 3U;
  static constexpr std::uint8_t kTriggerStayHook = 1U << 4U;
  static constexpr std::uint8_t kTriggerExitHook = 1U << 5U;
  static constexpr std::uint8_t kCollisionHooks =
      kCollisionEnterHook | kCollisionStayHook | kCollisionExitHook;
  static constexpr std::uint8_t kTriggerHooks =
      kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook;
  static constexpr std::uint8_t kAllContactHooks = kCollisionHooks | kTriggerHooks;
  template <class T>
  static constexpr std::uint8_t ContactHooksOf();
  std::uint8_t contactHooks() const { return contact_hooks_; }
  bool HearsContacts(bool trigger) const {
    return (contact_hooks_ & (trigger ? kTriggerHooks : kCollisionHooks)) != 0;
  }

 private:
  friend class GameObject;
  friend class Engine;
  template <class T, class... Args>
  friend std::unique_ptr<T> MakeComponent(Args&&... args);

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_pending_ = false;
  bool start_parked_ = false;  // has entries waiting aside in the engine's start queue
  static constexpr std::size_t kLiveListCount = 4;          // see Engine::LiveList
  std::array<std::uint32_t, kLiveListCount> live_slots_{};  // in the engine's lists, while live_
  std::uint8_t frame_hooks_ = kAllFrameHooks;
  std::uint8_t contact_hooks_ = kAllContactHooks;
};

namespace component_hooks {
// True when T's hook is the empty one it inherits. A hook T redeclares, hides or makes
// inaccessible reads as overridden, so the engine keeps calling it.
template <class T>
concept InheritsFixedUpdate = requires {
  { &T::FixedUpdate } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsUpdate = requires {
  { &T::Update } -> std::same_as<void (Component::*)()>;
};
template <class T>
concept InheritsLateUpdate = requires {
  { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
};
using CollisionHook = void (Component::*)(const Collision2D&);
using TriggerHook = void (Component::*)(Collider2D&);
template <class T>
concept InheritsCollisionEnter = requires {
  { &T::OnCollisionEnter2D } -> std::same_as<CollisionHook>;
};
template <class T>
concept InheritsCollisionStay = requires {
  { &T::OnCollisionStay2D } -> std::same_as<CollisionHook>;
};
template <class T>
concept InheritsCollisionExit = requires {
  { &T::OnCollisionExit2D } -> std::same_as<CollisionHook>;
};
template <class T>
concept InheritsTriggerEnter = requires {
  { &T::OnTriggerEnter2D } -> std::same_as<TriggerHook>;
};
template <class T>
concept InheritsTriggerStay = requires {
  { &T::OnTriggerStay2D } -> std::same_as<TriggerHook>;
};
template <class T>
concept InheritsTriggerExit = requires {
  { &T::OnTriggerExit2D } -> std::same_as<TriggerHook>;
};
}  // namespace component_hooks

template <class T>
constexpr std::uint8_t Component::FrameHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!component_hooks::InheritsFixedUpdate<T>) hooks |= kFixedUpdateHook;
  if constexpr (!component_hooks::InheritsUpdate<T>) hooks |= kUpdateHook;
  if constexpr (!component_hooks::InheritsLateUpdate<T>) hooks |= kLateUpdateHook;
  return hooks;
}

template <class T>
constexpr std::uint8_t Component::ContactHooksOf() {
  std::uint8_t hooks = 0;
  if constexpr (!component_hooks::InheritsCollisionEnter<T>) hooks |= kCollisionEnterHook;
  if constexpr (!component_hooks::InheritsCollisionStay<T>) hooks |= kCollisionStayHook;
  if constexpr (!component_hooks::InheritsCollisionExit<T>) hooks |= kCollisionExitHook;
  if constexpr (!component_hooks::InheritsTriggerEnter<T>) hooks |= kTriggerEnterHook;
  if constexpr (!component_hooks::InheritsTriggerStay<T>) hooks |= kTriggerStayHook;
  if constexpr (!component_hooks::InheritsTriggerExit<T>) hooks |= kTriggerExitHook;
  return hooks;
}

// Builds a T that knows which frame and contact hooks it overrides.
template <class T, class... Args>
std::unique_ptr<T> MakeComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  Component& base = *component;
  base.frame_hooks_ = Component::FrameHooksOf<T>();
  base.contact_hooks_ = Component::ContactHooksOf<T>();
  return component;
}

}  // namespace engine
