#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, Until, FixedStep, Routine };
  Kind kind = Kind::None;
  double until = 0.0;               // GameSeconds / RealSeconds deadline
  std::int64_t after_frame = 0;     // never resumes in the frame it suspended in
  std::function<bool()> predicate;  // Until
  std::uint64_t routine_id = 0;     // Routine: waits for that routine to end
};

// A timed sequence written as a C++20 coroutine returning Routine:
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds(0.5f); } }
//   StartRoutine(Blink());
//
// Routines belong to a component and stop when it is disabled or destroyed, so a routine body
// may use `this` freely. Capture nothing by reference in lambda coroutines.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_{};
};

// Identifies a started routine, to stop it or wait for it. A default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace routine_detail {
// Shared suspend logic of the awaitables: record the wait and hand control back.
struct WaitAwaitable {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
}  // namespace routine_detail

// Resumes on the next frame, after that frame's update.
routine_detail::WaitAwaitable NextFrame();
// Resumes once `seconds` of game time have passed (never while the time scale is 0).
routine_detail::WaitAwaitable WaitForSeconds(float seconds);
// Resumes once `seconds` of real time have passed, whatever the time scale.
routine_detail::WaitAwaitable WaitForSecondsRealtime(float seconds);
// Resumes on the first frame, after update, on which the predicate holds.
// g++ 12 destroys temporaries of a co_await expression twice, so a predicate that captures
// anything with a destructor (a shared_ptr, a string) must be bound to a local first:
//   auto ready = WaitUntil([op] { return op->done(); });
//   co_await ready;
// Captures of pointers, numbers and `this` are safe inline.
routine_detail::WaitAwaitable WaitUntil(std::function<bool()> predicate);
// Resumes after the next fixed step (after its physics and contacts).
routine_detail::WaitAwaitable WaitForFixedUpdate();
// Resumes once the given routine has ended (finished or stopped).
routine_detail::WaitAwaitable WaitForRoutine(RoutineHandle routine);

// Runs routines. One per engine; components reach it through their StartRoutine.
class RoutineScheduler {
 public:
  struct Context {
    double game_time = 0.0;
    double real_time = 0.0;
    std::int64_t frame = 0;
  };

  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first step at once; it keeps running after that only if it suspended.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t running_count() const;

  // Frame phases: after update (frame, time and predicate waits) and after each fixed step.
  void ResumeFrameWaits(const Context& now);
  void ResumeFixedStepWaits(const Context& now);

  const Context& now() const { return now_; }
  void set_now(const Context& now) { now_ = now; }

 private:
  struct Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;  // null once collected: a gap until the next compaction
    bool running = false;    // inside resume: must not be destroyed yet
    bool ended = false;
  };

  void ResumeWhere(const std::function<bool(const Entry&)>& ready);
  void Resume(Entry& entry);
  bool Ready(const Entry& entry) const;
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  void MarkEnded(Entry& entry);
  // Destroys the routines that ended outside a resume. Costs only what ended, so starting and
  // stopping stay O(1) amortised however many routines wait.
  void Collect();
  void Compact();

  // In start order (ids ascend, so lookups are a binary search). A deque keeps references
  // stable while a resumed routine starts others.
  std::deque<Entry> entries_;
  std::vector<std::uint64_t> ended_;                         // ended but not yet destroyed
  std::unordered_map<const Component*, std::size_t> owned_;  // live and ended, per owner
  std::size_t running_ = 0;                                  // started and not ended
  std::size_t gaps_ = 0;                                     // collected slots in entries_
  std::uint64_t next_id_ = 1;
  Context now_;
  int depth_ = 0;  // nesting of resumes; ended entries are collected at depth 0
  bool collecting_ = false;
};

}  // namespace engine
