/*
 * Formats an issue for printing: an empty path becomes "/", and an error carries no severity word.
 */
#include "tools/level/level_issue.h"

namespace tools::level {

std::string LevelIssue::ToString() const {
  std::string line = file + ": " + (path.empty() ? std::string("/") : path) + ": ";
  if (severity == Severity::Warning) line += "warning: ";
  return line + message;
}

}  // namespace tools::level
