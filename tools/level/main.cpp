/*
 * Passes the arguments after the program name to RunLevelTool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/level/level_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tools::level::RunLevelTool(args, std::cout, std::cerr);
}
