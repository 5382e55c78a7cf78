#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace VelmorFoundation {

// The one link between the SDK's lazily created singletons and the running engine: they need it
// to create their persistent scene objects, read the stored settings and the clock, and to find
// the data dir their stand-in services write to. The app binds it at start-up; a test binds its
// own engine and calls ResetForTests in TearDown so no singleton outlives it.
class SdkHost {
 public:
  // `data_dir` may be empty: services that keep files then work in memory only.
  static void Bind(engine::Engine& engine, std::filesystem::path data_dir = {});
  static bool IsBound();
  // The bound engine. Reaching it unbound is a start-up ordering bug: logged, then aborts.
  static engine::Engine& engine();
  static engine::Engine* TryEngine();
  static std::filesystem::path dataDir();
  // The engine's stored settings, or null when none was added.
  static engine::SettingsStore* settings();

  // Each singleton registers how to drop its instance, once per name (repeats replace).
  static void RegisterReset(const std::string& name, std::function<void()> reset);
  // Drops every registered singleton (in reverse order of first registration) and unbinds.
  static void ResetForTests();
};

}  // namespace VelmorFoundation
