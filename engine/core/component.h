#pragma once

#include <string>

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

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroy_pending_ = false;
  std::size_t live_index_ = 0;  // slot in the engine's live list while live_
};

}  // namespace engine
