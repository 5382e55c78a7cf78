// The main-thread hand-off per item against the plainest queue that does the same job: a
// std::mutex and a std::deque of actions, filled and then drained under the lock item by item.
// Both sides enqueue `n` actions and drain them; the dispatcher's drain is its frame update.

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/engine.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/time/clock.h"
#include "sdk/foundation/common/vlm_main_thread_dispatcher.h"
#include "sdk/foundation/sdk_host.h"

namespace {

using VelmorFoundation::SdkHost;
using VelmorFoundation::Common::VLMMainThreadDispatcher;

void BM_PlainMutexQueue(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  long long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      std::lock_guard lock(mutex);
      queue.emplace_back([&sum, i] { sum += i; });
    }
    for (;;) {
      std::lock_guard lock(mutex);
      if (queue.empty()) break;
      std::function<void()> next = std::move(queue.front());
      queue.pop_front();
      next();
    }
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_MainThreadDispatcher(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock);
  engine.AddService<engine::SettingsStore>(std::make_unique<engine::MemorySettingsStore>());
  SdkHost::Bind(engine);
  VLMMainThreadDispatcher* dispatcher = VLMMainThreadDispatcher::Instance();
  engine.Frame(1.0 / 60.0);  // Awake and Start
  long long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) dispatcher->Enqueue([&sum, i] { sum += i; });
    dispatcher->Update();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * n);
  SdkHost::ResetForTests();
}

// Starting routines that each wait a frame: the cost per start must not grow with how many
// are already waiting.
class Starter : public engine::Component {
 public:
  engine::Routine Wait() { co_await engine::NextFrame(); }
};

void BM_RoutineStartWithWaiting(benchmark::State& state) {
  const auto waiting = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Engine engine(clock);
  auto* starter = engine.CreateObject("starter")->AddComponent<Starter>();
  engine.Frame(1.0 / 60.0);
  for (int i = 0; i < waiting; ++i) starter->StartRoutine(starter->Wait());
  for (auto _ : state) {
    engine::RoutineHandle h = starter->StartRoutine(starter->Wait());
    starter->StopRoutine(h);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PlainMutexQueue)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_MainThreadDispatcher)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_RoutineStartWithWaiting)->Arg(10)->Arg(10000);

}  // namespace
