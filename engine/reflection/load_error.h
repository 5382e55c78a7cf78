#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found while loading a data file: the file, where in it (a JSON pointer such as
// "/children/2/components/0/speed", empty for the whole file) and what is wrong.
struct LoadError {
  std::string file;
  std::string path;
  std::string message;

  // "file: /json/path: message" — the line tools and the log print.
  std::string ToString() const;
};

// The first error as one log line, with a count of the others.
std::string SummarizeErrors(const std::vector<LoadError>& errors);

}  // namespace engine
