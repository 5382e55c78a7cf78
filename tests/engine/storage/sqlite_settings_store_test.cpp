/*
 * Tests what the SQLite store leaves on disk: the table and its types, which rows load, and what
 * survives a kill, a failed write, simultaneous opens and a read-only directory. The harsh cases
 * run in forked children that report through their exit status; the parent waits, then opens the
 * same directory and checks the values itself. Children end by _exit or a signal, so they never
 * run the destructor of the inherited ScratchDir, which would delete the directory under test.
 */
#include "engine/storage/sqlite_settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/settings_file.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/sqlite_query.h"

namespace engine {
namespace {

using testing_support::ExecSql;
using testing_support::ScratchDir;

std::vector<std::vector<std::string>> Query(const std::filesystem::path& file, const char* sql) {
  return testing::QueryRows(file, sql);
}

TEST(SqliteSettingsStore, FileHasTheDocumentedSchemaAndTypesWhileOpen) {
  ScratchDir dir;
  const auto data_dir = dir.path() / "nested" / "data";  // created on demand
  auto store = SqliteSettingsStore::OpenInDataDir(data_dir);
  store->SetInt("coins", 250);
  store->SetFloat("volume", 0.5f);
  store->SetString("name", "it's me");
  const auto file = data_dir / "settings.sqlite";

  // Read over a second connection while the store is still open, and compared as text, so even a
  // change of spacing in the CREATE TABLE statement fails here.
  const auto schema = Query(
      file, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'stored_settings'");
  ASSERT_EQ(schema.size(), 1u);
  EXPECT_EQ(schema[0][0],
            "CREATE TABLE stored_settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
            "('int','float','string')), value NOT NULL)");
  EXPECT_EQ(Query(file, "PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
  // The value column has no declared type, so SQLite keeps each value in the form it was given and
  // typeof shows that form. 0.5 is exact in binary and prints without extra digits.
  EXPECT_EQ(Query(file, "SELECT key, kind, typeof(value), value FROM stored_settings ORDER BY key"),
            (std::vector<std::vector<std::string>>{{"coins", "int", "integer", "250"},
                                                   {"name", "string", "text", "it's me"},
                                                   {"volume", "float", "real", "0.5"}}));
}

TEST(SqliteSettingsStore, RowsWrittenByToolsLoadWhenTheyFitTheirKind) {
  ScratchDir dir;
  // Opens a store and drops it at once, just to create the table the inserts need.
  SqliteSettingsStore::OpenInDataDir(dir.path()).reset();
  ExecSql(dir.settings_file(),
          "INSERT INTO stored_settings VALUES ('typed_float', 'float', 2);"  // shell types 2 as int
          "INSERT INTO stored_settings VALUES ('good_int', 'int', 5);"
          "INSERT INTO stored_settings VALUES ('text_int', 'int', 'five');"
          "INSERT INTO stored_settings VALUES ('huge_int', 'int', 9999999999);"
          "INSERT INTO stored_settings VALUES ('int_string', 'string', 5);");
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
  EXPECT_EQ(store->GetFloat("typed_float"), 2.f);
  EXPECT_EQ(store->GetInt("good_int"), 5);
  // Three rows do not fit: 'five' is text under int, 9999999999 is past the int32 limit of
  // 2147483647, and 5 is an integer under string. They share one warning that gives their count,
  // while the integer 2 under float is accepted as 2.0.
  EXPECT_FALSE(store->HasKey("text_int"));
  EXPECT_FALSE(store->HasKey("huge_int"));
  EXPECT_FALSE(store->HasKey("int_string"));
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("ignored 3 row(s)"));
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
  // Setting a skipped key replaces its row.
  store->SetInt("text_int", 6);
  // Closed first so that the next store must read the new row from the file.
  store.reset();
  EXPECT_EQ(SqliteSettingsStore::OpenInDataDir(dir.path())->GetInt("text_int"), 6);
}

// Fills the buffer across short reads: if 3 bytes of a 4-byte int arrive, the next call asks for 1
// more. Returns false at end of file or on an error, even if part of the buffer was filled.
bool ReadAll(int fd, void* buffer, size_t size) {
  auto* out = static_cast<char*>(buffer);
  while (size > 0) {
    const ssize_t got = read(fd, out, size);
    if (got <= 0) return false;
    out += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

std::string KillKey(int i) {
  return "k" + std::to_string(i);
}

// Killed mid-stream, the writer must lose none of the writes it had acknowledged.
TEST(SqliteSettingsStore, SigkilledWriterKeepsEveryAcknowledgedWrite) {
  ScratchDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
    for (int i = 0; i < 1000000; ++i) {
      // The three kinds take turns: 300 is stored as an int, 301 as 301.5 and 302 as "value 302".
      // A float holds i + 0.5 exactly over this whole range, so the parent can compare for
      // equality.
      switch (i % 3) {
        case 0:
          store->SetInt(KillKey(i), i);
          break;
        case 1:
          store->SetFloat(KillKey(i), static_cast<float>(i) + 0.5f);
          break;
        default:
          store->SetString(KillKey(i), "value " + std::to_string(i));
      }
      // Sent only once the setter has returned, so a number in the pipe means that write was
      // acknowledged.
      if (write(fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(2);
  }
  // The parent's copy of the write end must go, or its read would keep waiting after the child
  // died.
  close(fds[1]);
  constexpr int kAcksBeforeKill = 300;
  int last_ack = -1;
  int value;
  while (ReadAll(fds[0], &value, sizeof value)) {
    last_ack = value;
    // The kill comes at value 299, the 300th acknowledgement. The loop goes on to the end of the
    // pipe, because numbers sent before the child died count as acknowledged too.
    if (last_ack + 1 == kAcksBeforeKill) kill(child, SIGKILL);
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
  ASSERT_GE(last_ack + 1, kAcksBeforeKill);

  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
  ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  // Stops at the last acknowledged number: the child may have finished one more write without
  // getting to report it, so nothing is claimed about later keys.
  for (int i = 0; i <= last_ack; ++i) {
    switch (i % 3) {
      case 0:
        ASSERT_EQ(store->GetInt(KillKey(i), -1), i) << i;
        break;
      case 1:
        ASSERT_EQ(store->GetFloat(KillKey(i), -1.f), static_cast<float>(i) + 0.5f) << i;
        break;
      default:
        ASSERT_EQ(store->GetString(KillKey(i)), "value " + std::to_string(i)) << i;
    }
  }
  EXPECT_EQ(log.Lines().size(), 0u);
}

// What the forked child found, as its exit code (0 = everything as expected).
enum DiskFullStep : int {
  kOk = 0,
  // Numbered from 10 upwards, so a status of 14 means kLaterWriteFailed and 16 means
  // kCauseNotNamed.
  kNotSqlite = 10,
  kWriteDidNotFail,
  kNoErrorLine,
  kValueNotInMemory,
  kLaterWriteFailed,
  kNotRetriedByNextWrite,
  kCauseNotNamed,
};

int RunDiskFullChild(const std::filesystem::path& dir, const std::string& big) {
  auto store = SqliteSettingsStore::OpenInDataDir(dir);
  if (dynamic_cast<SqliteSettingsStore*>(store.get()) == nullptr) return kNotSqlite;
  store->SetInt("before", 1);
  // A file size limit makes the log append fail the way a full disk does.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  // 256 KiB cannot take the 1 MiB value but leaves room for a small row. Only the soft limit is
  // lowered, which lets the process raise it again without privileges.
  limit.rlim_cur = rlim_t{256} * 1024;
  setrlimit(RLIMIT_FSIZE, &limit);
  {
    LogCapture log;
    store->SetString("big", big);
    if (log.CountLevel(LogLevel::Error) != 1) return kWriteDidNotFail;
    if (!log.Contains("Could not save stored setting 'big'")) return kNoErrorLine;
    // A file size limit fails the write with EFBIG, which SQLite names an I/O error.
    if (!log.Contains("(disk I/O error)")) return kCauseNotNamed;
  }
  if (store->GetString("big") != big) return kValueNotInMemory;
  {
    LogCapture log;
    // The big value is still unsaved at this point, and that must not cause an error line for this
    // write.
    store->SetInt("small", 2);  // a write that fits still goes through
    if (log.CountLevel(LogLevel::Error) != 0) return kLaterWriteFailed;
  }
  setrlimit(RLIMIT_FSIZE, &saved);
  {
    // Once the disk takes writes again, the next write catches up on the failed one: it is in
    // the file without any Save(), so a crash right after loses nothing.
    LogCapture log;
    store->SetInt("after", 3);
    if (log.CountLevel(LogLevel::Error) != 0) return kLaterWriteFailed;
    // Asks the file through a separate connection, since GetString would also succeed from memory.
    // The value is all ASCII, so length, which counts characters, equals its size of 1048576.
    const auto rows = testing::QueryRows(
        dir / kSettingsFileName, "SELECT length(value) FROM stored_settings WHERE key='big'");
    if (rows.size() != 1 || rows[0][0] != std::to_string(big.size())) return kNotRetriedByNextWrite;
  }
  _exit(kOk);  // no destructor: what is in the file must already be there
}

TEST(SqliteSettingsStore, FailedWriteIsLoggedKeptInMemoryAndSavedLater) {
  ScratchDir dir;
  const std::string big(std::size_t{1024} * 1024, 'b');
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(RunDiskFullChild(dir.path(), big));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  ASSERT_EQ(WEXITSTATUS(status), kOk) << "see DiskFullStep";

  auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("small"), 2);
  EXPECT_EQ(store->GetInt("after"), 3);
  EXPECT_EQ(store->GetString("big"), big);
}

// Launches racing on one data dir, as when the game is started twice at once.
enum RaceStep : int { kRaceOk = 0, kRaceMemoryStore = 20, kRaceErrorLine, kRaceReadBack };

int RunRacingLaunch(const std::filesystem::path& dir, int gate, int index) {
  char go = 0;
  // Blocks until every write end of the gate is closed. End of file gives 0, which passes; only an
  // error gives a negative result.
  if (read(gate, &go, 1) < 0) return kRaceErrorLine;  // returns when the parent opens the gate
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir);
  if (dynamic_cast<SqliteSettingsStore*>(store.get()) == nullptr) return kRaceMemoryStore;
  const std::string key = "launch" + std::to_string(index);
  store->SetInt(key, index);
  store->SetInt("shared", index);
  if (log.CountLevel(LogLevel::Error) != 0) return kRaceErrorLine;
  if (store->GetInt(key, -1) != index) return kRaceReadBack;
  return kRaceOk;
}

TEST(SqliteSettingsStore, ThirtyLaunchesAtOnceNeverSetAHealthyStoreAside) {
  constexpr int kRounds = 20;
  constexpr int kLaunches = 30;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ScratchDir dir;
    // Odd rounds race on an existing store, whose level must survive; even rounds race to create
    // it.
    if (round % 2 == 1) SqliteSettingsStore::OpenInDataDir(dir.path())->SetInt("level", 9);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kLaunches; ++i) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // A child that kept its copy of the write end would hold its own gate shut and wait for
        // ever.
        close(gate[1]);
        _exit(RunRacingLaunch(dir.path(), gate[0], i));
      }
      children.push_back(child);
    }
    close(gate[0]);
    close(gate[1]);  // every child's read returns at once
    for (const pid_t child : children) {
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
      EXPECT_EQ(WEXITSTATUS(status), kRaceOk) << "see RaceStep";
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
          << entry.path();
    }
    auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
    for (int i = 0; i < kLaunches; ++i) {
      // -1 is passed because launch0 stores 0, which is also what GetInt gives for a missing key.
      EXPECT_EQ(store->GetInt("launch" + std::to_string(i), -1), i);
    }
    if (round % 2 == 1) {
      EXPECT_EQ(store->GetInt("level"), 9);
    }
  }
}

// The data dir cannot be written (a read-only mount, a locked-down profile). Root ignores file
// modes, so the check runs in a child that gives up root first.
int RunReadOnlyChild(const std::filesystem::path& dir) {
  if (geteuid() == 0 && setuid(65534) != 0) return 30;
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir);
  auto* sqlite = dynamic_cast<SqliteSettingsStore*>(store.get());
  if (sqlite == nullptr || !sqlite->read_only()) return 31;
  if (store->GetInt("level") != 12) return 32;
  if (log.Count("writes are off") != 1 || log.CountLevel(LogLevel::Error) != 0) return 33;
  store->SetInt("level", 13);  // plays on in memory
  if (store->GetInt("level") != 13 || log.CountLevel(LogLevel::Error) != 0) return 34;
  return 0;
}

TEST(SqliteSettingsStore, ReadOnlyDataDirPlaysWithTheSavedProgress) {
  ScratchDir dir;
  const std::filesystem::path data = dir.path() / "data";
  // The temporary store is destroyed at the end of this statement, before the modes change.
  SqliteSettingsStore::OpenInDataDir(data)->SetInt("level", 12);
  namespace fs = std::filesystem;
  const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // Everyone may enter and list the scratch directory, as the child needs to reach the data once
  // it has given up root.
  fs::permissions(dir.path(), read_only | exec | fs::perms::owner_write);
  fs::permissions(data / kSettingsFileName, read_only);
  fs::permissions(data, read_only | exec);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(RunReadOnlyChild(data));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Restored before the assertions below, which may return early, so ScratchDir can still empty
  // the directory.
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The 13 lived only in the child's memory; the file still has 12.
  EXPECT_EQ(SqliteSettingsStore::OpenInDataDir(data)->GetInt("level"), 12);
}

}  // namespace
}  // namespace engine
