/*
 * Formats load errors as text; three errors give the first one in full, followed by "(and 2 more
 * errors)".
 */
#include "engine/reflection/load_error.h"

namespace engine {

std::string LoadError::ToString() const {
  std::string out = file;
  if (!path.empty()) out += ": " + path;
  out += ": " + message;
  return out;
}

std::string SummarizeErrors(const std::vector<LoadError>& errors) {
  if (errors.empty()) return {};
  std::string line = errors.front().ToString();
  if (errors.size() > 1) line += " (and " + std::to_string(errors.size() - 1) + " more errors)";
  return line;
}

}  // namespace engine
