#pragma once

#include <string>
#include <vector>

namespace tools::level {

// One finding about a level file: where it is (the file and a JSON pointer, "/" for the
// whole file) and what is wrong. Errors fail validation; warnings are printed only.
struct LevelIssue {
  enum class Severity { Error, Warning };

  Severity severity = Severity::Error;
  std::string file;
  std::string path = "/";
  std::string message;

  bool error() const { return severity == Severity::Error; }
  // "file: /json/path: message", with "warning: " before the message for warnings.
  std::string ToString() const;
};

using LevelIssues = std::vector<LevelIssue>;

inline bool HasErrors(const LevelIssues& issues) {
  for (const LevelIssue& issue : issues) {
    if (issue.error()) return true;
  }
  return false;
}

}  // namespace tools::level
