#include "game/replay/attempt_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/storage/storage_test_support.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;
using engine::testing_support::ScratchDir;
using engine::testing_support::WriteBytes;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AttemptRecorder, PruneKeepsTheNewestAttemptsAndNothingElseIsTouched) {
  ScratchDir dir;
  for (int i = 0; i < 105; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "attempt-%015d-0000.json", 1000 + i);
    WriteBytes(dir.path() / name, "{}");
  }
  WriteBytes(dir.path() / "notes.txt", "mine");
  fs::create_directory(dir.path() / "attempt-000000000000001-0000.json");  // not a file

  AttemptRecorder::Prune(dir.path(), AttemptRecorder::kKeep);
  const std::vector<std::string> left = Names(dir.path());
  ASSERT_EQ(left.size(), 102u);
  EXPECT_EQ(left[0], "attempt-000000000000001-0000.json");
  EXPECT_EQ(left[1], "attempt-000000000001005-0000.json");  // the five oldest went
  EXPECT_EQ(left[100], "attempt-000000000001104-0000.json");
  EXPECT_EQ(left[101], "notes.txt");
}

}  // namespace
}  // namespace inkway
