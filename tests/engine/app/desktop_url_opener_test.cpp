#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/app/desktop_url_opener.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// `touch` stands in for xdg-open: the file it creates shows the address arrived as one
// argument, with nothing in it interpreted by a shell.
TEST(DesktopUrlOpener, PassesAddressAsSingleArgumentWithoutShell) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("inkway_opener_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::filesystem::path target = dir / "a b;touch injected";

  DesktopUrlOpener opener("touch");
  EXPECT_TRUE(opener.Open(target.string()));
  opener.WaitForAll();
  EXPECT_EQ(opener.RunningCount(), 0u);
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists("injected"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

TEST(DesktopUrlOpener, MissingHandlerIsLoggedNotFatal) {
  LogCapture log;
  DesktopUrlOpener opener("inkway-no-such-handler");
  EXPECT_FALSE(opener.Open("https://velmor.example/"));
  EXPECT_EQ(opener.RunningCount(), 0u);
  EXPECT_TRUE(log.Contains("Could not launch inkway-no-such-handler"));
}

}  // namespace
}  // namespace engine
