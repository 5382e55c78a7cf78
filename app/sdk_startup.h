#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace inkway {

// The SDK's part of the app's life: binds the SDK to the engine and the data dir and loads its
// settings asset at start-up; at shutdown drops every SDK singleton while the engine they use
// (its scene objects, services and clock) still exists. Create it after the engine's services,
// and shut it down (or let it go) before the engine is destroyed.
class SdkStartup {
 public:
  SdkStartup(engine::Engine& engine, const std::filesystem::path& data_dir);
  ~SdkStartup();
  SdkStartup(const SdkStartup&) = delete;
  SdkStartup& operator=(const SdkStartup&) = delete;

  // Stops the ad networks' callbacks, then drops the singletons. Idempotent.
  void Shutdown();

  // Adds the simulated ad networks with the named profile (else the one ads_profile.json in the
  // data dir names, else "realistic") and the data dir's overrides. Windowed runs get their
  // callbacks on the networks' worker thread; headless runs release them at frame ends after
  // their latency and close fullscreen ads by themselves, so a run stays reproducible.
  static void AddAdNetworks(engine::Engine& engine, const std::filesystem::path& data_dir,
                            std::optional<std::string> profile, bool headless);

 private:
  engine::Engine* engine_;
  bool bound_ = false;
};

}  // namespace inkway
