/*
 * Runs the data dir choice against a table of made-up environments, passed in as a lookup function
 * so the real environment is neither read nor changed.
 */
#include "app/data_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace inkway {
namespace {

TEST(DataDir, FollowsXdgDataHomeThenHome) {
  struct Case {
    std::map<std::string, std::string> env;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/inkway"},
      {{{"HOME", "/home/u"}}, "/home/u/.local/share/inkway"},
      // Empty or relative XDG_DATA_HOME is to be ignored.
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/inkway"},
      {{{"XDG_DATA_HOME", "rel/dir"}, {"HOME", "/home/u"}}, "/home/u/.local/share/inkway"},
      {{}, "inkway-data"},
  };
  for (const Case& c : cases) {
    const auto lookup = [&](const char* name) -> const char* {
      const auto it = c.env.find(name);
      // A missing variable gives null and an empty one gives "", so the table can tell the two
      // apart.
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultDataDir(lookup), c.expected);
  }
}

}  // namespace
}  // namespace inkway
