/*
 * Runs the frame loop and owns the scene tree, the services and the component lifecycle. Frame
 * advances the clocks, runs fixed steps, updates and rendering, and only then destroys objects and
 * loads scenes, so ordinary passes don't lose objects under their feet. Enabling a component puts
 * it in the live lists the passes walk and queues its Start; disabling blanks its slots, which are
 * compacted at the end of the frame. Hooks may re-enter the engine almost anywhere, so state flags
 * are set before a hook is called and checked again after it.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <atomic>

#include "engine/core/log.h"

namespace engine {

Engine::Engine(Clock& clock, AppInfo app_info) : clock_(clock), app_(std::move(app_info)) {
  // Routines started before the first frame resume on frame 0.
  routines_.set_now({0.0, clock_.RealSecondsSinceStartup(), -1});
  time_.realtime_ = clock_.RealSecondsSinceStartup();
  app_.onApplicationPause.Subscribe(Bind(this, &Engine::DispatchApplicationPause));
}

// Takes the last root anew each time, so roots that OnDestroy hooks create are destroyed too.
Engine::~Engine() {
  tearing_down_ = true;
  // Components see OnDisable/OnDestroy while services (physics, rendering) still exist.
  while (!roots_.empty()) DestroyNow(roots_.back().get());
  services_.clear();
  other_services_.clear();
}

RoutineScheduler::Context Engine::RoutineContext() const {
  return {time_.time_, time_.realtime_, time_.frame_count_};
}

template <class Call>
void Engine::RunServiceHook(EngineService::Hook hook, Call&& call) {
  // By index, holding no iterator: adding a service rebuilds the lists.
  const std::vector<EngineService*>& list = hooked_services_[hook];
  for (std::size_t i = 0; i < list.size(); ++i) call(*list[i]);
}

void Engine::Frame(double real_dt) {
  if (real_dt < 0.0) real_dt = 0.0;
  time_.unscaled_delta_time_ = static_cast<float>(real_dt);
  // Only scaled time is capped; unscaled_delta_time_ keeps the full length of a long frame. At
  // time scale 0 game time stands still and no new fixed steps come due, but Update still runs
  // with a delta of 0.
  const double scaled = std::min(real_dt, double{Time::kMaximumDeltaTime}) * time_.time_scale_;
  time_.delta_time_ = static_cast<float>(scaled);
  time_.time_ += scaled;
  time_.realtime_ = clock_.RealSecondsSinceStartup();
  routines_.set_now(RoutineContext());

  RunServiceHook(EngineService::kPollInput, [this](EngineService& s) { s.PollInput(*this); });

  // Catch fixed time up with game time; the epsilon absorbs float steps like 1/60.
  constexpr double kEpsilon = 1e-9;
  // Runs zero or more steps and carries the rest over: if a step were 0.02 s, a frame adding 0.05
  // s would run two and leave 0.01 s for later frames.
  while (time_.fixed_time_ + Time::kFixedDeltaTime <= time_.time_ + kEpsilon) {
    time_.fixed_time_ += Time::kFixedDeltaTime;
    FixedStep();
  }

  // Components that went live since the last fixed step, or in a frame without one, must get Start
  // before their first Update.
  RunPendingStarts();
  ForEachLiveStarted(kUpdateLive, [](Component* c) { c->Update(); });
  routines_.ResumeFrameWaits(RoutineContext());
  RunServiceHook(EngineService::kAdvanceTweens,
                 [this](EngineService& s) { s.AdvanceTweens(*this); });
  ForEachLiveStarted(kLateUpdateLive, [](Component* c) { c->LateUpdate(); });
  RunServiceHook(EngineService::kRender, [this](EngineService& s) { s.Render(*this); });

  // Delayed requests that are due join the destroy queue first, so they are carried out in this
  // same frame. The scene load comes after both, when the old scene's pending destroys are done.
  ProcessDelayedDestroys();
  ProcessDestroyQueue();
  ApplyPendingSceneLoad();
  RunServiceHook(EngineService::kEndFrame, [this](EngineService& s) { s.EndFrame(*this); });
  if (live_holes_) {
    // Slots move only now, when no pass is running.
    for (std::size_t l = 0; l < kLiveLists; ++l) {
      // Closing the holes shifts the entries behind them, so each slot number is rewritten: in [A,
      // null, C], C moves from slot 2 to 1. A stale number would make DisableComponent miss its
      // entry.
      std::erase(live_[l], nullptr);
      for (std::size_t i = 0; i < live_[l].size(); ++i) {
        live_[l][i]->live_slots_[l] = static_cast<std::uint32_t>(i);
      }
    }
    live_holes_ = false;
  }
  ++time_.frame_count_;
}

// The counter is shared by all engines, so slot numbers are unique in the process; relaxed order
// is enough because only uniqueness matters.
std::size_t Engine::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

void Engine::SetServiceSlot(std::size_t slot, void* service) {
  // Slots can be handed out in any order, so the gaps are filled with null.
  if (slot >= service_slots_.size()) service_slots_.resize(slot + 1, nullptr);
  service_slots_[slot] = service;
}

void Engine::AddFrameService(std::unique_ptr<EngineService> service, std::uint8_t hooks) {
  const ServicePhase phase = service->phase();
  // upper_bound places a service after those of the same phase, so equal phases keep the order
  // they were added in: adding phase 2 to 1, 2, 3 gives 1, 2, 2, 3.
  const auto after = std::upper_bound(
      services_.begin(), services_.end(), phase,
      [](ServicePhase p, const FrameService& s) { return p < s.service->phase(); });
  services_.insert(after, FrameService{std::move(service), hooks});
  for (std::size_t hook = 0; hook < EngineService::kHookCount; ++hook) {
    std::vector<EngineService*>& list = hooked_services_[hook];
    // Each list is rebuilt from services_ rather than appended to, so that it keeps the phase
    // order.
    list.clear();
    for (const FrameService& s : services_) {
      if ((s.hooks & (1U << hook)) != 0) list.push_back(s.service.get());
    }
  }
}

// Starts run before FixedUpdate, and physics after it, so forces or moves made in the hook count
// in the same step. Routines waiting for a fixed step resume last, with in_fixed_step_ already
// cleared.
void Engine::FixedStep() {
  time_.in_fixed_step_ = true;
  ++time_.fixed_step_count_;
  RunServiceHook(EngineService::kBeginFixedStep,
                 [this](EngineService& s) { s.BeginFixedStep(*this); });
  RunPendingStarts();
  ForEachLiveStarted(kFixedUpdateLive, [](Component* c) { c->FixedUpdate(); });
  RunServiceHook(EngineService::kPhysicsStep,
                 [this](EngineService& s) { s.PhysicsStep(*this, Time::kFixedDeltaTime); });
  time_.in_fixed_step_ = false;
  routines_.ResumeFixedStepWaits(RoutineContext());
}

template <class Fn>
void Engine::ForEachLiveStarted(LiveList list, Fn&& fn) {
  // Components enabled during the pass wait for the next one.
  const std::vector<Component*>& live = live_[list];
  // Walks by index up to the count taken at the start, since an enable may grow the vector and
  // move its storage. Components disabled during the pass have left null in their slot.
  const std::size_t count = live.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = live[i];
    if (c != nullptr && c->started_ && !c->destroy_pending_) fn(c);
  }
}

// Numbers only grow, which keeps the queue sorted for UnparkStarts. A component enabled again can
// have several entries; the first one reached starts it and the others are skipped.
void Engine::QueueStart(Component* c) {
  if (c->start_parked_) UnparkStarts(c);
  start_queue_.push_back({next_start_number_++, c});
}

// Moves the component's waiting entries back to their old places by number, so it regains its
// original turn among the starts. Entries of destroyed components are dropped on the way.
void Engine::UnparkStarts(Component* c) {
  c->start_parked_ = false;
  std::vector<StartEntry> back;
  std::erase_if(start_parked_, [&](const StartEntry& e) {
    Component* waiting = e.component.get();
    if (waiting == c) back.push_back(e);
    return waiting == nullptr || waiting == c;
  });
  for (StartEntry& e : back) {
    const auto at = std::lower_bound(
        start_queue_.begin(), start_queue_.end(), e.number,
        [](const StartEntry& q, std::uint64_t number) { return q.number < number; });
    // An entry behind a running walk stays behind it, as it would have in one long queue.
    if (start_walking_ && static_cast<std::size_t>(at - start_queue_.begin()) <= start_walk_) {
      // Inserting at or before the current position shifts the current entry by one: with the walk
      // at 3 and an insert at 1, that entry is now at 4. Without the step the walk would visit it
      // again.
      ++start_walk_;
    }
    start_queue_.insert(at, std::move(e));
  }
}

void Engine::RunPendingStarts() {
  if (start_queue_.empty()) return;
  start_walking_ = true;
  // The size is read on each turn, so components that go live during a Start are started in this
  // same walk.
  for (start_walk_ = 0; start_walk_ < start_queue_.size(); ++start_walk_) {
    Component* c = start_queue_[start_walk_].component.get();
    if (c == nullptr || c->started_ || !c->live_) continue;
    // Set before the call, so a further entry queued from inside Start can't start the component
    // twice.
    c->started_ = true;
    c->Start();
  }
  start_walking_ = false;
  std::erase_if(start_queue_, [this](const StartEntry& e) {
    Component* c = e.component.get();
    if (c == nullptr || c->started_) return true;
    // Entries that are no longer live are set aside, so later walks don't pass over them each
    // time.
    if (c->live_) return false;  // went live after the walk passed it
    c->start_parked_ = true;
    start_parked_.push_back(e);
    return true;
  });
  // The threshold doubles with what survives, so sweeps stay rare: 100 entries left put the next
  // sweep past 200, and 20 left put it past 64.
  if (start_parked_.size() > parked_compact_at_) {
    std::erase_if(start_parked_, [](const StartEntry& e) { return !e.component; });
    parked_compact_at_ = std::max<std::size_t>(64, 2 * start_parked_.size());
  }
}

// ---- Scene tree -------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = object.get();
  if (parent != nullptr) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  return raw;
}

// Hands ownership to the caller, so dropping the result destroys the object with its whole
// subtree. Null when the object is not in the list it should be in.
std::unique_ptr<GameObject> Engine::Detach(GameObject* object) {
  auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [object](const auto& p) { return p.get() == object; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  siblings.erase(it);
  object->parent_ = nullptr;
  return owned;
}

void Engine::Destroy(GameObject* object, float delay_seconds) {
  if (object == nullptr || object->destroy_pending_) return;
  if (delay_seconds > 0.f) {
    // A delayed request doesn't mark the object, which stays fully active until then and can still
    // be destroyed sooner. The delay counts in game time, so it stretches when time is slowed.
    delayed_destroys_.push_back({object, time_.time_ + delay_seconds});
    return;
  }
  // The mark takes the object out of searches and makes repeated requests harmless; its memory
  // lives on until the queue is processed.
  object->destroy_pending_ = true;
  destroy_queue_.push_back({object, nullptr});
}

void Engine::Destroy(Component* component) {
  if (component == nullptr || component->destroy_pending_) return;
  component->destroy_pending_ = true;
  destroy_queue_.push_back({nullptr, component});
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  // LoadSceneNow looks at the flag on roots only, so a child would still go with its root.
  if (object->parent_ != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "'");
    return;
  }
  object->persistent_ = true;
}

// Visits active objects depth-first from the roots until the visitor answers true.
template <class Visit>
GameObject* Engine::VisitActiveObjects(Visit&& visit) const {
  std::vector<GameObject*> stack;
  // Pushed in reverse so that the first root is popped first; the same below makes children come
  // in order, and before their parent's next sibling.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping an object here also skips its whole subtree, as its children are never pushed.
    if (!o->active_self_ || o->destroy_pending_) continue;
    if (visit(o)) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) {
      stack.push_back(it->get());
    }
  }
  return nullptr;
}

GameObject* Engine::Find(std::string_view name) const {
  return VisitActiveObjects([name](const GameObject* o) { return o->name_ == name; });
}

std::vector<GameObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  VisitActiveObjects([&](GameObject* o) {
    if (o->tag_ == tag) out.push_back(o);
    return false;
  });
  return out;
}

// Disabled components leave null slots until the end of the frame, so the list's size would count
// too many.
std::size_t Engine::liveComponentCount() const {
  return static_cast<std::size_t>(std::count_if(live_[kAllLive].begin(), live_[kAllLive].end(),
                                                [](const Component* c) { return c != nullptr; }));
}

// ---- Lifecycle --------------------------------------------------------------------------

void Engine::OnComponentAttached(Component* component) {
  // Within a construction batch waking is put off until EndConstruction, so Awake doesn't run on
  // half-built objects.
  if (construction_depth_ > 0) {
    construction_pending_.push_back(component);
    return;
  }
  WakeIfReady(component);
}

void Engine::EndConstruction() {
  // Batches nest, and only the end of the outermost one wakes anything.
  if (construction_depth_ == 0 || --construction_depth_ > 0) return;
  // The list is moved out first, because an Awake may open a batch of its own and add to
  // construction_pending_. The references read null for components destroyed by an earlier hook.
  std::vector<Ref<Component>> pending = std::move(construction_pending_);
  construction_pending_.clear();
  for (const Ref<Component>& c : pending) {
    if (c) WakeIfReady(c.get());
  }
}

// Safe to call repeatedly: it does only those steps of Awake and enabling that are still due.
void Engine::WakeIfReady(Component* c) {
  if (c->destroy_pending_ || !c->gameObject().activeInHierarchy()) return;
  if (construction_depth_ > 0 && !c->awoken_) return;  // the batch's end wakes it
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
  }
  // Everything is tested again because Awake may have changed it. An Awake that calls
  // SetEnabled(false) and then SetEnabled(true) has already gone live through a nested call, and
  // must not be enabled twice.
  if (c->enabled_ && !c->live_ && !c->destroy_pending_ && c->gameObject().activeInHierarchy()) {
    EnableComponent(c);
  }
}

void Engine::EnableComponent(Component* c) {
  c->live_ = true;
  // The lists a component joins: all, and those of the frame hooks its type overrides.
  constexpr std::array<std::uint8_t, kLiveLists> kHookOf = {
      0, Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook};
  for (std::size_t l = 0; l < kLiveLists; ++l) {
    // The mask 0 of the first list matches every component; the others need their bit set.
    if ((c->frame_hooks_ & kHookOf[l]) != kHookOf[l]) continue;
    c->live_slots_[l] = static_cast<std::uint32_t>(live_[l].size());
    live_[l].push_back(c);
  }
  // Queued before OnEnable, so that components this hook enables get their Start after this one.
  if (!c->started_) QueueStart(c);
  c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
  if (!c->live_) return;
  // Cleared before the hook, so OnDisable can't start routines and a nested disable does nothing.
  c->live_ = false;
  for (std::size_t l = 0; l < kLiveLists; ++l) {
    const std::uint32_t slot = c->live_slots_[l];
    // Slot numbers are 0 for lists the component never joined, where slot 0 may belong to another,
    // so the entry itself is compared. It is blanked, not erased, to keep positions valid for a
    // running pass.
    if (slot < live_[l].size() && live_[l][slot] == c) {
      live_[l][slot] = nullptr;
      live_holes_ = true;
    }
  }
  routines_.StopAllOf(c);
  c->OnDisable();
}

void Engine::OnHierarchyActivated(GameObject* object) {
  // An inactive object keeps its subtree asleep even when its parent is activated. Otherwise its
  // own components wake before those of its children.
  if (!object->active_self_) return;
  // Copy: a hook may add components or children while we walk.
  std::vector<Component*> components;
  for (const auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) WakeIfReady(c);
  std::vector<GameObject*> children;
  for (const auto& child : object->children_) children.push_back(child.get());
  for (GameObject* child : children) OnHierarchyActivated(child);
}

// Needs no test for inactive children, since DisableComponent ignores components that are not
// live.
void Engine::OnHierarchyDeactivated(GameObject* object) {
  std::vector<Component*> components;
  for (const auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) DisableComponent(c);
  std::vector<GameObject*> children;
  for (const auto& child : object->children_) children.push_back(child.get());
  for (GameObject* child : children) OnHierarchyDeactivated(child);
}

// ---- Destruction ------------------------------------------------------------------------

void Engine::ProcessDelayedDestroys() {
  std::vector<DelayedDestroy> due;
  std::erase_if(delayed_destroys_, [&](const DelayedDestroy& d) {
    if (!d.object) return true;
    if (d.at_game_time > time_.time_) return false;
    due.push_back(d);
    return true;
  });
  for (const DelayedDestroy& d : due) Destroy(d.object.get());
}

void Engine::ProcessDestroyQueue() {
  // OnDestroy hooks may destroy more; keep going until nothing is left.
  while (!destroy_queue_.empty()) {
    // Hooks add to destroy_queue_ while the batch is walked, so the batch is moved out. If a
    // parent and its child were both queued, destroying the parent turns the child's reference
    // null and its request is skipped.
    std::vector<DestroyRequest> batch = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (DestroyRequest& request : batch) {
      if (GameObject* o = request.object.get()) DestroyNow(o);
      if (Component* c = request.component.get()) DestroyNow(c);
    }
  }
}

void Engine::TearDown(GameObject* object) {
  object->destroy_pending_ = true;
  // All components are marked before the first hook runs, so a hook that destroys a sibling
  // component doesn't queue it again.
  for (const auto& c : object->components_) c->destroy_pending_ = true;
  std::vector<Component*> components;
  for (const auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) {
    DisableComponent(c);
    // A component that never had Awake gets no OnDestroy either.
    if (c->awoken_) c->OnDestroy();
  }
  for (const auto& child : object->children_) TearDown(child.get());
}

void Engine::DestroyNow(GameObject* object) {
  // The hooks run before the object is detached, so they still find its parent and siblings.
  TearDown(object);
  for (const auto& c : object->components_) routines_.StopAllOf(c.get());
  std::unique_ptr<GameObject> owned = Detach(object);
  owned.reset();  // children and components go with it; their handles now read null
}

void Engine::DestroyNow(Component* component) {
  GameObject& owner = component->gameObject();
  // The hooks run while the owner still holds the component; the erase below frees it.
  DisableComponent(component);
  if (component->awoken_) component->OnDestroy();
  routines_.StopAllOf(component);
  auto& list = owner.components_;
  std::erase_if(list, [component](const auto& p) { return p.get() == component; });
  ++owner.components_version_;
  ++component_changes_;
}

// ---- Scenes -----------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  scenes_[std::move(name)] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.contains(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  // Only noted here and carried out at the end of the frame; a later request in the same frame
  // replaces this one.
  pending_scene_ = name;
  return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  // Collected first, because DestroyNow removes entries from roots_.
  std::vector<GameObject*> doomed;
  for (const auto& root : roots_) {
    if (!root->persistent_) doomed.push_back(root.get());
  }
  for (GameObject* o : doomed) DestroyNow(o);
  // Set after the old objects are gone, so the new name is in place when the builder runs.
  active_scene_ = name;
  SceneBuilder builder = it->second;  // a builder may register scenes
  builder(*this);
  return true;
}

void Engine::ApplyPendingSceneLoad() {
  if (pending_scene_.empty()) return;
  // Cleared before loading, so a LoadScene call made by the builder stays pending for the next
  // frame.
  const std::string name = std::exchange(pending_scene_, {});
  LoadSceneNow(name);
}

void Engine::DispatchApplicationPause(bool paused) {
  // Components still waiting for Start are not told.
  ForEachLiveStarted(kAllLive, [paused](Component* c) { c->OnApplicationPause(paused); });
}

}  // namespace engine
