#include "platform/shared_store_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/engine/storage/storage_test_support.h"

namespace platform {
namespace {

using engine::testing_support::ScratchDir;

constexpr char kTableSql[] = "CREATE TABLE IF NOT EXISTS t(x INTEGER NOT NULL);";

// The child reports through its exit code: 0 when the failure named the disk, 1 when the open
// did not fail, 2 when the reason named something else.
int OpenOnAFullDisk(const std::string& file) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;  // every write fails, as on a full disk
  setrlimit(RLIMIT_FSIZE, &limit);
  const SharedStoreOpen opened = OpenSharedStore(file, kTableSql);
  if (opened.db) return 1;
  const bool names_disk = opened.reason.find("disk") != std::string::npos;
  const bool hides_it = opened.reason.find("rollback") != std::string::npos;
  return names_disk && !hides_it ? 0 : 2;
}

TEST(SharedStoreFile, FailedSchemaWriteReportsItsOwnCause) {
  ScratchDir dir;
  const std::string file = (dir.path() / kSharedStoreFileName).string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(OpenOnAFullDisk(file));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform
