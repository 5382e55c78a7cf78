#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/app/app_services.h"
#include "engine/core/engine_service.h"
#include "engine/core/game_object.h"
#include "engine/routine/routine.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace engine {

// One running game: the scene tree, the frame loop, time, routines and the services
// (physics, tweens, input, rendering...) that components reach through it.
class Engine {
 public:
  using SceneBuilder = std::function<void(Engine&)>;

  explicit Engine(Clock& clock, AppInfo app_info = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Runs one frame of `real_dt` seconds (the caller advances the clock first).
  void Frame(double real_dt);
  // Drops the part of a fixed step that game time has already run into, so the next fixed
  // step comes one full step of game time from now. Whatever starts here (a level) then sees
  // the same fixed steps whichever frame it started in.
  void RestartFixedSteps() { time_.fixed_time_ = time_.time_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  AppServices& app() { return app_; }

  // Services: one instance per type, looked up by the type they were added as. Those that
  // are EngineServices also get the frame hooks, in the order of their phases.
  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    SetServiceSlot(ServiceSlotOf<std::remove_cv_t<T>>(), service.get());
    if constexpr (std::is_base_of_v<EngineService, T>) {
      // Added as what it really is, its type tells which hooks it has; added through a base,
      // it may have any.
      const std::uint8_t hooks =
          typeid(ref) == typeid(T) ? EngineService::HooksOf<T>() : EngineService::kAllHooks;
      AddFrameService(std::move(service), hooks);
    } else {
      other_services_.push_back(std::shared_ptr<void>(std::move(service)));
    }
    return ref;
  }
  // A service the caller shares with other engines (parsed data, reflection tables): the
  // engine holds a reference to it and runs no frame hooks of it.
  template <class T>
  T& AddSharedService(std::shared_ptr<T> service) {
    static_assert(!std::is_base_of_v<EngineService, T>, "frame services belong to one engine");
    T& ref = *service;
    SetServiceSlot(ServiceSlotOf<std::remove_cv_t<T>>(), service.get());
    other_services_.push_back(std::move(service));
    return ref;
  }
  template <class T>
  T* service() const {
    const std::size_t slot = ServiceSlotOf<std::remove_cv_t<T>>();
    return slot < service_slots_.size() ? static_cast<T*>(service_slots_[slot]) : nullptr;
  }

  // Scene tree.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Destroy happens at the end of the frame; until then the object still answers.
  void Destroy(GameObject* object, float delay_seconds = 0.f);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // First active object with this name, searched depth-first from the roots.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const {
    for (const auto& root : roots_) {
      if (T* t = root->GetComponentInChildren<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
      for (T* t : root->GetComponentsInChildren<T>(include_inactive)) out.push_back(t);
    }
    return out;
  }
  // Every object whose tag matches (active ones only).
  std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;

  // While a construction batch is open, new components wait: the batch's end wakes them all in
  // creation order, so a prefab's fields and references are set before any Awake runs.
  void BeginConstruction() { ++construction_depth_; }
  void EndConstruction();

  // Scenes: builders registered by name; loading happens at the end of the current frame and
  // replaces every object not kept across loads.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool LoadScene(const std::string& name);
  const std::string& activeSceneName() const { return active_scene_; }
  // Builds a scene at once (start-up, before the first frame).
  bool LoadSceneNow(const std::string& name);

  std::size_t liveComponentCount() const;
  // Counts layer changes of this engine's objects, so that what is kept per layer can tell
  // when it may be stale.
  std::uint64_t layerChanges() const { return layer_changes_; }
  // Counts components added to or removed from this engine's objects (each object's own
  // count is its componentsVersion()), so that what is kept per component set can tell at
  // once that none changed anywhere.
  std::uint64_t componentChanges() const { return component_changes_; }
  // True while the engine destroys its objects on the way out; hooks that run then (OnDisable,
  // OnDestroy) can skip work meant for a scene that lives on.
  bool shuttingDown() const { return tearing_down_; }

 private:
  friend class GameObject;
  friend class Component;

  // Lifecycle, driven by the tree and by component flags.
  void OnComponentAttached(Component* component);
  void WakeIfReady(Component* component);
  void EnableComponent(Component* component);
  void DisableComponent(Component* component);
  void OnHierarchyActivated(GameObject* object);
  void OnHierarchyDeactivated(GameObject* object);
  void RunPendingStarts();
  void QueueStart(Component* component);
  // Puts back the waiting entries of a component that went live again before its Start.
  void UnparkStarts(Component* component);
  // The live lists: every live component, and for each frame hook the live components whose
  // type overrides it, all in the order they went live.
  enum LiveList : std::uint8_t { kAllLive, kFixedUpdateLive, kUpdateLive, kLateUpdateLive };
  static constexpr std::size_t kLiveLists = Component::kLiveListCount;
  // Visits the live, started components of one list.
  template <class Fn>
  void ForEachLiveStarted(LiveList list, Fn&& fn);

  void AddFrameService(std::unique_ptr<EngineService> service, std::uint8_t hooks);
  // Calls `call` on every service that has `hook`, in phase order.
  template <class Call>
  void RunServiceHook(EngineService::Hook hook, Call&& call);
  // Each service type gets a slot number on first use, the same in every engine, so a lookup
  // is an index rather than a search by type name.
  static std::size_t NextServiceSlot();
  template <class T>
  static std::size_t ServiceSlotOf() {
    static const std::size_t slot = NextServiceSlot();
    return slot;
  }
  void SetServiceSlot(std::size_t slot, void* service);
  void FixedStep();
  void ProcessDelayedDestroys();
  void ProcessDestroyQueue();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void TearDown(GameObject* object);
  std::unique_ptr<GameObject> Detach(GameObject* object);
  void ApplyPendingSceneLoad();
  void DispatchApplicationPause(bool paused);
  RoutineScheduler::Context RoutineContext() const;
  template <class Visit>
  GameObject* VisitActiveObjects(Visit&& visit) const;

  Clock& clock_;
  Time time_;
  AppServices app_;
  RoutineScheduler routines_;
  struct FrameService {
    std::unique_ptr<EngineService> service;
    std::uint8_t hooks = EngineService::kAllHooks;
  };
  std::vector<FrameService> services_;  // in phase order
  // For each hook, the services that have it, in phase order.
  std::array<std::vector<EngineService*>, EngineService::kHookCount> hooked_services_;
  std::vector<std::shared_ptr<void>> other_services_;
  std::vector<void*> service_slots_;  // by ServiceSlotOf; null where none was added

  std::vector<std::unique_ptr<GameObject>> roots_;
  // Enabled components of active objects (see LiveList); null = removed, until the frame ends.
  std::array<std::vector<Component*>, kLiveLists> live_;
  bool live_holes_ = false;
  std::uint64_t layer_changes_ = 0;
  std::uint64_t component_changes_ = 0;
  // Start order: entries are numbered as components go live and walked in number order; a
  // component starts at the first entry the walk reaches while it is live. Entries of
  // components that stopped being live before their Start wait aside, so a walk costs what
  // it starts, not what waits.
  struct StartEntry {
    std::uint64_t number = 0;
    Ref<Component> component;
  };
  std::vector<StartEntry> start_queue_;   // by number
  std::vector<StartEntry> start_parked_;  // not live when last walked past
  std::size_t parked_compact_at_ = 64;    // drop destroyed components' entries past this size
  std::uint64_t next_start_number_ = 0;
  std::size_t start_walk_ = 0;  // the entry a walk is at
  bool start_walking_ = false;
  std::vector<Ref<Component>> construction_pending_;
  int construction_depth_ = 0;

  struct DestroyRequest {
    Ref<GameObject> object;
    Ref<Component> component;
  };
  std::vector<DestroyRequest> destroy_queue_;
  struct DelayedDestroy {
    Ref<GameObject> object;
    double at_game_time;
  };
  std::vector<DelayedDestroy> delayed_destroys_;

  std::map<std::string, SceneBuilder> scenes_;
  std::string active_scene_;
  std::string pending_scene_;
  bool tearing_down_ = false;
};

}  // namespace engine
