#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace engine::testing {

// A case's text as a test name gtest accepts: every run of characters other than letters and
// digits becomes one underscore, so the name stays readable and the same from run to run.
inline std::string TestNameFrom(std::string_view text) {
  std::string name;
  bool gap = false;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap) name += '_';
      name += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  if (gap) name += '_';
  return name.empty() ? "Empty" : name;
}

// Names a case after its `name` member.
struct NameMember {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace engine::testing
