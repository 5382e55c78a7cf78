/*
 * Keeps one process-wide state object behind the static methods. Bind fills it, the accessors read
 * it, and singletons add their reset functions to it; ResetForTests runs those functions and then
 * clears the binding.
 */
#include "sdk/foundation/sdk_host.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace VelmorFoundation {
namespace {

struct HostState {
  // Atomic so that engine lookups need no lock; the mutex guards the two fields below it.
  std::atomic<engine::Engine*> engine{nullptr};
  std::mutex mutex;
  std::filesystem::path data_dir;
  std::vector<std::pair<std::string, std::function<void()>>> resets;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
HostState& State() {
  static HostState state;
  return state;
}

}  // namespace

void SdkHost::Bind(engine::Engine& engine, std::filesystem::path data_dir) {
  HostState& s = State();
  {
    std::lock_guard lock(s.mutex);
    s.data_dir = std::move(data_dir);
  }
  // Published last, so a thread that sees this engine also finds its data dir in place.
  s.engine.store(&engine);
}

bool SdkHost::IsBound() {
  return State().engine.load() != nullptr;
}

engine::Engine& SdkHost::engine() {
  engine::Engine* e = State().engine.load();
  if (e == nullptr) {
    engine::Log::Error("Velmor SDK used before SdkHost::Bind");
    std::abort();
  }
  return *e;
}

engine::Engine* SdkHost::TryEngine() {
  return State().engine.load();
}

std::filesystem::path SdkHost::dataDir() {
  HostState& s = State();
  std::lock_guard lock(s.mutex);
  return s.data_dir;
}

engine::SettingsStore* SdkHost::settings() {
  engine::Engine* e = State().engine.load();
  return e == nullptr ? nullptr : e->service<engine::SettingsStore>();
}

void SdkHost::RegisterReset(const std::string& name, std::function<void()> reset) {
  HostState& s = State();
  std::lock_guard lock(s.mutex);
  for (auto& [existing, fn] : s.resets) {
    if (existing == name) {
      // Replacing in place keeps the position of the first registration, which decides the reset
      // order.
      fn = std::move(reset);
      return;
    }
  }
  s.resets.emplace_back(name, std::move(reset));
}

void SdkHost::ResetForTests() {
  HostState& s = State();
  std::vector<std::pair<std::string, std::function<void()>>> resets;
  {
    std::lock_guard lock(s.mutex);
    resets = s.resets;  // copied: a reset may register again
  }
  // Runs unlocked, because a reset that registers again would deadlock on the mutex. The engine
  // stays bound until the loop ends, so resets can still reach it.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) {
    if (it->second) it->second();
  }
  s.engine.store(nullptr);
  std::lock_guard lock(s.mutex);
  s.data_dir.clear();
}

}  // namespace VelmorFoundation
