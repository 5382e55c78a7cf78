#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace inkway::testing {

// What a tool wrote and the code it ended with.
struct ToolRun {
  int code;
  std::string out;
  std::string err;
};

// Runs a tool's entry point (`int Run(args, out, err)`) on `args`.
template <class Run>
ToolRun RunTool(Run run, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run(args, out, err);
  return {code, out.str(), err.str()};
}

}  // namespace inkway::testing
