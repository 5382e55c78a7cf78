/*
 * Lets a test start the real binary through the shell and inspect its exit code and both output
 * streams. SetUp gives each test an empty directory, Run captures the streams into files there,
 * and TearDown removes it all.
 */
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace inkway {

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the built inkway binary as a player or a tool would, in a fresh process each time.
class AppBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run in parallel out of each other's files.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("inkway_app_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The error_code overload reports a failed removal without throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  RunResult Run(const std::string& args, const std::string& env = "") {
    const std::filesystem::path out = dir_ / "stdout.txt";
    const std::filesystem::path err = dir_ / "stderr.txt";
    // Paths are quoted here, but args and env go to the shell as written, so callers quote their
    // own values.
    const std::string command = env + " '" + std::string(INKWAY_APP_BINARY) + "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    RunResult r;
    // A child ended by a signal has no exit status and gives -1, which matches no expected code.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(out);
    r.err = ReadAll(err);
    return r;
  }
  std::string DataDirArg() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }

  std::filesystem::path dir_;
};

}  // namespace inkway
