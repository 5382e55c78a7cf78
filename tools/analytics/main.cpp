/*
 * Passes the words after the program name to RunAnalyticsTool and returns its result as the exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/analytics/analytics_tool.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tools::analytics::RunAnalyticsTool(args, std::cout, std::cerr);
}
