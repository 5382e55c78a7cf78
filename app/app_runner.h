#pragma once

#include "app/options.h"
#include "app/sandbox_registry.h"

namespace inkway {

// Exit codes of the app.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;   // a tool input or output failed (script, screenshot...)
inline constexpr int kExitBadUsage = 2;  // the command line is wrong

// Composition root: picks the clock and backends, adds the services, loads the Boot scene (or
// a sandbox) and runs the frame loop until the frame limit or the window closes.
int RunApp(const AppOptions& options, const SandboxRegistry& sandboxes);

// Parses the command line and runs; what main() does.
int RunFromCommandLine(int argc, const char* const* argv);

}  // namespace inkway
