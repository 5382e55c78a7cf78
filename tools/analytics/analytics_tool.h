#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tools::analytics {

// inkway-analytics: reads a data dir's analytics store for support staff and tests.
//   events --data-dir D      every event with its parameters, in logged order
//   properties --data-dir D  every user property
//   funnel --data-dir D      per level: starts, restarts, passes, fails
// `args` excludes the program name. Returns the exit code: 0 when everything was read, 1 when
// the store is missing or unreadable or some rows are damaged (those are named on `err`, the
// rest is still printed), 2 for a usage error.
int RunAnalyticsTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools::analytics
