// One frame of the engine's loop with many idle components, and with many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/time/clock.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Idle : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(this); }
};

class Waiter : public engine::Component {
 public:
  void Start() override { StartRoutine(Wait()); }
  // 1e9 seconds is over 31 years of clock time, so the routine stays suspended and the frames
  // measure only the cost of waiting.
  engine::Routine Wait() { co_await engine::WaitForSeconds(1e9f); }
};

template <class T>
void FrameWith(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.CreateObject("o")->AddComponent<T>();
  // It runs before the timed loop, so starting the routines is not measured.
  engine.Frame(kFrame);  // runs every Start
  for (auto _ : state) {
    clock.Advance(kFrame);
    engine.Frame(kFrame);
  }
  // With a count of 1000, one iteration counts as 1000 items, which makes the rate per component
  // rather than per frame.
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameIdleComponents(benchmark::State& state) {
  FrameWith<Idle>(state);
}
void BM_FrameWaitingRoutines(benchmark::State& state) {
  FrameWith<Waiter>(state);
}

BENCHMARK(BM_FrameIdleComponents)->Arg(1000);
BENCHMARK(BM_FrameWaitingRoutines)->Arg(1000);

}  // namespace
