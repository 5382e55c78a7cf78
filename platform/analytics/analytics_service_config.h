#pragma once

#include <filesystem>
#include <optional>

#include "platform/analytics/analytics_types.h"
#include "platform/analytics/service_worker.h"

namespace platform {

inline constexpr char kRemoteConfigFileName[] = "remote_config.json";
// Set to 1 to make the dependency check report UnavailableOther (a device without the
// service's runtime), so the app can be tried on defaults with nothing sent.
inline constexpr char kDependencyFailEnvVar[] = "INKWAY_ANALYTICS_DEPENDENCY_FAIL";

// How the analytics service stand-in behaves. The app registers one on the engine (from its
// flags and the environment); without one the defaults below apply.
struct AnalyticsServiceConfig {
  // Where analytics.sqlite and remote_config.json live; empty keeps everything in memory.
  std::filesystem::path data_dir;
  // What the dependency check reports.
  DependencyStatus dependency_status = DependencyStatus::kAvailable;
  // A fetch that never finishes (ends canceled), as on a network that times out.
  bool fetch_times_out = false;
  WorkerMode worker_mode = WorkerMode::kThread;

  // The configuration with the environment's overrides applied (kDependencyFailEnvVar).
  AnalyticsServiceConfig WithEnvironment() const;
};

}  // namespace platform
