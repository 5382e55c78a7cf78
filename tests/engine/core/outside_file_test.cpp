/*
 * Checks that ReadRegularFile returns a file's text up to a byte cap and otherwise gives a reason
 * in words. The fixture supplies a scratch directory for ordinary files, a FIFO and a symlink,
 * while procfs and /dev/zero stand in for files whose size cannot be relied on.
 */
#include "engine/core/outside_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

class OutsideFileTest : public ::testing::Test {
 protected:
  // The process id keeps parallel test processes apart, and clearing first removes leftovers from
  // an earlier process with the same id.
  OutsideFileTest()
      : dir_(fs::path(::testing::TempDir()) / ("inkway_outside_" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~OutsideFileTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(OutsideFileTest, ReadsARegularFileWithinItsCap) {
  std::ofstream(dir_ / "a.json") << "0123456789";
  std::string text;
  std::string why;
  ASSERT_TRUE(ReadRegularFile(dir_ / "a.json", 10, &text, &why)) << why;
  EXPECT_EQ(text, "0123456789");
  // The cap is inclusive: 10 bytes pass at 10 and fail at 9.
  EXPECT_FALSE(ReadRegularFile(dir_ / "a.json", 9, &text, &why));
  EXPECT_EQ(why, "file is too large (10 bytes; at most 9)");
}

// Files whose size says nothing of their length (the kernel's) are read to their end.
TEST_F(OutsideFileTest, ReadsToTheEndWhateverTheSizeSays) {
  std::string text;
  std::string why;
  ASSERT_TRUE(ReadRegularFile("/proc/self/status", 1 << 20, &text, &why)) << why;
  EXPECT_EQ(text.rfind("Name:", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(text.back(), '\n');
  // The total is unknown here, so the message says "over 16" where an ordinary file gives its
  // exact size.
  EXPECT_FALSE(ReadRegularFile("/proc/self/status", 16, &text, &why));
  EXPECT_EQ(why, "file is too large (over 16 bytes; at most 16)");
}

// None of these may block, read without end or throw.
TEST_F(OutsideFileTest, RefusesEverythingButARegularFile) {
  ASSERT_EQ(mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  // The link is followed, so the refusal names the device behind it.
  fs::create_symlink("/dev/zero", dir_ / "zero.json");
  const std::pair<fs::path, const char*> cases[] = {
      {dir_, "not a regular file (a directory)"},
      {dir_ / "fifo", "not a regular file (a FIFO)"},
      {dir_ / "zero.json", "not a regular file (a device)"},
      {dir_ / "missing", "cannot read file (No such file or directory)"},
  };
  for (const auto& [file, expected] : cases) {
    std::string text;
    std::string why;
    EXPECT_FALSE(ReadRegularFile(file, 1 << 20, &text, &why)) << file;
    EXPECT_EQ(why, expected) << file;
  }
}

}  // namespace
}  // namespace engine
