#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine ended by an unknown exception");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace routine_detail {
void WaitAwaitable::await_suspend(Routine::Handle h) {
  RoutineScheduler* scheduler = h.promise().scheduler;
  const RoutineScheduler::Context& now = scheduler->now();
  RoutineWait w = std::move(wait);
  w.after_frame = now.frame;
  if (w.kind == RoutineWait::Kind::GameSeconds) w.until += now.game_time;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.until += now.real_time;
  h.promise().wait = std::move(w);
}
}  // namespace routine_detail

using routine_detail::WaitAwaitable;

namespace {
WaitAwaitable MakeWait(RoutineWait::Kind kind, double until = 0.0) {
  WaitAwaitable a;
  a.wait.kind = kind;
  a.wait.until = until;
  return a;
}
}  // namespace

WaitAwaitable NextFrame() {
  return MakeWait(RoutineWait::Kind::NextFrame);
}
WaitAwaitable WaitForSeconds(float seconds) {
  return MakeWait(RoutineWait::Kind::GameSeconds, seconds);
}
WaitAwaitable WaitForSecondsRealtime(float seconds) {
  return MakeWait(RoutineWait::Kind::RealSeconds, seconds);
}
WaitAwaitable WaitUntil(std::function<bool()> predicate) {
  WaitAwaitable a = MakeWait(RoutineWait::Kind::Until);
  a.wait.predicate = std::move(predicate);
  return a;
}
WaitAwaitable WaitForFixedUpdate() {
  return MakeWait(RoutineWait::Kind::FixedStep);
}
WaitAwaitable WaitForRoutine(RoutineHandle routine) {
  WaitAwaitable a = MakeWait(RoutineWait::Kind::Routine);
  a.wait.routine_id = routine.id;
  return a;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) {
    if (entry->handle) entry->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  handle.promise().scheduler = this;
  auto entry = std::make_unique<Entry>();
  entry->id = next_id_++;
  entry->owner = owner;
  entry->handle = handle;
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  const RoutineHandle result{ref.id};
  Resume(ref);
  if (depth_ == 0) Collect();
  return result;
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  ++depth_;
  entry.handle.promise().wait = {};
  entry.handle.resume();
  --depth_;
  entry.running = false;
  if (entry.handle.done()) entry.ended = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle.id) entry->ended = true;
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  for (auto& entry : entries_) {
    if (entry->owner == owner) entry->ended = true;
  }
  if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->ended; });
}

std::size_t RoutineScheduler::running_count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->ended; }));
}

bool RoutineScheduler::Ready(const Entry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  if (now_.frame <= wait.after_frame && wait.kind != RoutineWait::Kind::FixedStep) return false;
  switch (wait.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::NextFrame:
      return true;
    case RoutineWait::Kind::GameSeconds:
      return now_.game_time >= wait.until;
    case RoutineWait::Kind::RealSeconds:
      return now_.real_time >= wait.until;
    case RoutineWait::Kind::Until:
      return !wait.predicate || wait.predicate();
    case RoutineWait::Kind::Routine:
      return !IsRunning(RoutineHandle{wait.routine_id});
    case RoutineWait::Kind::FixedStep:
      return false;
  }
  return false;
}

void RoutineScheduler::ResumeWhere(const std::function<bool(const Entry&)>& ready) {
  // Routines started during this pass wait for the next one.
  // The pass counts as a resume, so nothing collected mid-loop moves the entries.
  const std::size_t count = entries_.size();
  ++depth_;
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.ended || entry.running || !ready(entry)) continue;
    Resume(entry);
  }
  --depth_;
  if (depth_ == 0) Collect();
}

void RoutineScheduler::ResumeFrameWaits(const Context& now) {
  now_ = now;
  ResumeWhere([this](const Entry& e) {
    return e.handle.promise().wait.kind != RoutineWait::Kind::FixedStep && Ready(e);
  });
}

void RoutineScheduler::ResumeFixedStepWaits(const Context& now) {
  now_ = now;
  ResumeWhere(
      [](const Entry& e) { return e.handle.promise().wait.kind == RoutineWait::Kind::FixedStep; });
}

void RoutineScheduler::Collect() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->ended || e->running) return false;
    e->handle.destroy();
    return true;
  });
}

}  // namespace engine
