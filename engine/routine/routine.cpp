/*
 * Runs coroutines in start order and decides when each goes on. An awaitable built here stores its
 * wait in the promise as the coroutine suspends; the frame and fixed-step passes test the stored
 * waits and resume those that are due. Ending and destroying are separate steps: a finished or
 * stopped routine is marked and queued, and Collect destroys its frame once no resume is on the
 * stack, since resumes nest when a routine starts another.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to reach the exception's type. Swallowing it lets the coroutine go on to its final
    // suspend, so Resume sees it done and the other routines carry on.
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
  // The delay becomes a deadline on the current pass's clock: 0.5 s asked for at 10.0 gives 10.5.
  // If the frame that resumes it comes at 10.6, the next such wait runs to 11.1, so lateness adds
  // up in a loop.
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
  for (Entry& entry : entries_) {
    if (entry.handle) entry.handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  // Takes the frame from the argument, whose destructor would otherwise destroy it while the
  // scheduler still holds it.
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  handle.promise().scheduler = this;
  Entry& entry = entries_.emplace_back();
  entry.id = next_id_++;
  entry.owner = owner;
  entry.handle = handle;
  ++running_;
  ++owned_[owner];
  // Copied out before the first step: a routine that ends in it may be collected below, and its
  // entry goes with it.
  const RoutineHandle result{entry.id};
  Resume(entry);
  if (depth_ == 0) Collect();
  return result;
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  ++depth_;
  // Cleared before the resume, not after, because the body records its next wait here.
  entry.handle.promise().wait = {};
  entry.handle.resume();
  --depth_;
  entry.running = false;
  if (entry.handle.done()) MarkEnded(entry);
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  return const_cast<Entry*>(std::as_const(*this).Find(id));
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  // Most lookups name the routine started last.
  if (!entries_.empty() && entries_.back().id == id) {
    return entries_.back().handle ? &entries_.back() : nullptr;
  }
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const Entry& e, std::uint64_t v) { return e.id < v; });
  if (it == entries_.end() || it->id != id || !it->handle) return nullptr;
  return &*it;
}

void RoutineScheduler::MarkEnded(Entry& entry) {
  // A routine can be stopped and then still reach its end, or be stopped twice; running_ must drop
  // once and the id be queued once.
  if (entry.ended) return;
  entry.ended = true;
  --running_;
  ended_.push_back(entry.id);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  // A routine that stops itself is only marked here: its body runs on to its next suspension
  // before the frame is destroyed.
  if (Entry* entry = Find(handle.id)) MarkEnded(*entry);
  if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAllOf(const Component* owner) {
  // Most components own no routine: only those that do pay for the scan.
  if (owned_.find(owner) == owned_.end()) return;
  for (Entry& entry : entries_) {
    if (entry.owner == owner && entry.handle) MarkEnded(entry);
  }
  if (depth_ == 0) Collect();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* entry = Find(handle.id);
  return entry != nullptr && !entry->ended;
}

std::size_t RoutineScheduler::running_count() const {
  return running_;
}

bool RoutineScheduler::Ready(const Entry& entry) const {
  const RoutineWait& wait = entry.handle.promise().wait;
  // Even a zero-second wait or a predicate that already holds gives up the frame: suspended in
  // frame 7, it is ready in frame 8 at the earliest.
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
      // An id that is not found counts as ended, the default handle's 0 included, so such a wait
      // cannot hang.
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
    Entry& entry = entries_[i];
    if (!entry.handle || entry.ended || entry.running || !ready(entry)) continue;
    Resume(entry);
  }
  --depth_;
  if (depth_ == 0) Collect();
}

void RoutineScheduler::ResumeFrameWaits(const Context& now) {
  // Stored before the pass, so waits recorded during it count from this frame and its times.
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
  // Destroying a frame runs its locals' destructors, which may stop or start routines.
  if (collecting_) return;
  collecting_ = true;
  std::vector<std::uint64_t> still_running;
  while (!ended_.empty()) {
    std::vector<std::uint64_t> batch;
    // Destructors run below may queue more ids, so the list is swapped out before it is walked,
    // and the outer loop repeats until none are left.
    batch.swap(ended_);
    for (const std::uint64_t id : batch) {
      Entry* entry = Find(id);
      if (entry == nullptr) continue;
      if (entry->running) {
        still_running.push_back(id);
        continue;
      }
      // The handle is cleared and the owner's count dropped before the destroy, so a destructor
      // that calls back in finds the routine gone and cannot destroy it twice.
      const Routine::Handle handle = std::exchange(entry->handle, {});
      const auto owned = owned_.find(entry->owner);
      if (owned != owned_.end() && --owned->second == 0) owned_.erase(owned);
      ++gaps_;
      handle.destroy();
    }
  }
  ended_ = std::move(still_running);
  collecting_ = false;
  Compact();
}

void RoutineScheduler::Compact() {
  // Gaps at either end go at once (routines tend to end in start order, or at once); the rest
  // once they
  // are half of the entries, so each slot is moved O(1) times.
  while (!entries_.empty() && !entries_.front().handle) {
    entries_.pop_front();
    --gaps_;
  }
  while (!entries_.empty() && !entries_.back().handle) {
    entries_.pop_back();
    --gaps_;
  }
  // Both limits must be met: of 100 entries, 60 gaps stay and 64 are swept; of 200 entries it
  // takes 100.
  if (gaps_ < 64 || gaps_ * 2 < entries_.size()) return;
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  gaps_ = 0;
}

}  // namespace engine
