/*
 * Puts the settings file into different bad states, opens the store on it and checks the store
 * returned, the lines logged and the files left behind. DamageCases lists the damage that gets a
 * file moved aside, and one parameterised test runs it. The other tests cover an empty file, rows
 * of an unknown kind, the limit on damaged copies and an unusable directory. Where a value is read
 * back through a second store, the first is closed beforehand, so the value comes from disk.
 */
#include "engine/storage/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/test_names.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ExecSql;
using testing_support::ReadBytes;
using testing_support::ScratchDir;
using testing_support::WriteBytes;

// A valid store large enough to span many pages, closed so everything is in the main file.
void WriteValidStore(const fs::path& dir, int rows) {
  auto store = SqliteSettingsStore::OpenInDataDir(dir);
  // With 200 rows of 300 bytes the values alone take 60,000 bytes, well above the 32,768 that
  // CorruptPage asks for.
  for (int i = 0; i < rows; ++i) store->SetString("key" + std::to_string(i), std::string(300, 'v'));
}

// damage runs on a fresh scratch directory and must leave something at settings.sqlite; the test
// opens the store on it afterwards.
struct DamageCase {
  const char* name;
  std::function<void(const fs::path& dir)> damage;
  const char* reason;  // expected inside the error line's parentheses
};

std::vector<DamageCase> DamageCases() {
  return {
      {"GarbageWithWal",
       [](const fs::path& dir) {
         std::string garbage;
         for (int i = 0; i < 300; ++i) garbage += "not a database at all ";
         WriteBytes(dir / "settings.sqlite", garbage);
         WriteBytes(dir / "settings.sqlite-wal", "stale log");
       },
       "not an SQLite database file"},
      {"OtherProgramsDatabase",
       [](const fs::path& dir) {
         ExecSql(dir / "settings.sqlite", "CREATE TABLE scores(x); INSERT INTO scores VALUES(1);");
       },
       "no stored_settings table, but it holds 'scores'"},
      {"WrongColumns",
       [](const fs::path& dir) {
         ExecSql(dir / "settings.sqlite",
                 "CREATE TABLE stored_settings(key TEXT PRIMARY KEY, value TEXT)");
       },
       "stored_settings"},
      {"CorruptPage",
       [](const fs::path& dir) {
         WriteValidStore(dir, 200);
         std::string bytes = ReadBytes(dir / "settings.sqlite");
         // The loop below overwrites bytes 4096 to 24575, so the file must be longer than that.
         // The first 4096 bytes stay, and with them the SQLite header, so the file still starts
         // like a valid database.
         ASSERT_GT(bytes.size(), 4096u * 8);
         // Page 2 onwards holds the table and its key index.
         for (size_t i = 4096; i < size_t{4096} * 6; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(dir / "settings.sqlite", bytes);
       },
       ""},
      {"DirectoryInTheWay",
       [](const fs::path& dir) { fs::create_directory(dir / "settings.sqlite"); },
       "not a regular file"},
  };
}

// GoogleTest finds this overload by argument type and shows the name instead of a dump of the
// struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamagedSettingsFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedSettingsFileTest, IsMovedAsideWithOneErrorLineAndPlayGoesOnFresh) {
  ScratchDir dir;
  GetParam().damage(dir.path());
  const fs::path file = dir.settings_file();
  // Read before opening, since that moves the file away. The directory case has no bytes to
  // compare.
  const bool was_file = fs::is_regular_file(file);
  const std::string original = was_file ? ReadBytes(file) : "";

  // Starts after the damage, so that lines logged while the damage was made are not counted.
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
  // The cast tells the store on disk from the memory fallback, which comes back through the same
  // pointer type.
  ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
  ASSERT_EQ(log.Lines().size(), 1u);

  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 tests for a prefix. The siblings are skipped so that moved holds the
    // copy of the main file alone.
    if (name.rfind("settings.sqlite.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      moved.push_back(entry.path());
    }
  }
  ASSERT_EQ(moved.size(), 1u);
  const std::string line = log.Lines()[0].text;
  EXPECT_EQ(line.rfind("Stored settings file " + file.string() + " is damaged (", 0), 0u) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
  EXPECT_NE(line.find("; moved it to " + moved[0].string() + " and started a fresh store"),
            std::string::npos)
      << line;
  if (was_file) {
    EXPECT_EQ(ReadBytes(moved[0]), original);
  }
  // Siblings travel with the file; none is left to be replayed into the fresh store.
  fs::path moved_wal = moved[0];
  moved_wal += "-wal";
  if (GetParam().name == std::string("GarbageWithWal")) {
    EXPECT_EQ(ReadBytes(moved_wal), "stale log");
  }

  // CorruptPage stored key0 before the damage, so its absence shows that the old content was not
  // carried over.
  EXPECT_FALSE(store->HasKey("key0"));
  store->SetInt("fresh", 3);
  // Closes the store so that the next open reads the value from the file. Clearing the log leaves
  // that open's lines alone to be checked, and there must be none.
  store.reset();
  log.Clear();
  EXPECT_EQ(SqliteSettingsStore::OpenInDataDir(dir.path())->GetInt("fresh"), 3);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSettingsFileTest, ::testing::ValuesIn(DamageCases()),
                         engine::testing::NameMember{});

TEST(SettingsFile, EmptyFileBecomesAStoreWithOneWarning) {
  ScratchDir dir;
  WriteBytes(dir.settings_file(), "");
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
  ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains(dir.settings_file().string() + " is empty (0 bytes)"));
  store->SetInt("level", 4);
  store.reset();
  EXPECT_EQ(SqliteSettingsStore::OpenInDataDir(dir.path())->GetInt("level"), 4);
}

// A tool may write a row the game does not know; the row is skipped, the rest of the progress
// loads and the file stays where it is.
TEST(SettingsFile, RowOfUnknownKindIsSkippedWithAWarning) {
  // The second entry drops the table and the level row with it, so it inserts level again for the
  // check below.
  const char* kUnknownRowSql[] = {
      // past the table's CHECK constraint
      "PRAGMA ignore_check_constraints = ON; INSERT INTO stored_settings VALUES ('x', 'blob', 1);",
      // a table made without the constraint
      "DROP TABLE stored_settings; CREATE TABLE stored_settings(key TEXT PRIMARY KEY, kind TEXT "
      "NOT NULL, value NOT NULL); INSERT INTO stored_settings VALUES ('level', 'int', 7);"
      "INSERT INTO stored_settings VALUES ('x', 'blob', 1);",
  };
  for (const char* sql : kUnknownRowSql) {
    SCOPED_TRACE(sql);
    ScratchDir dir;
    // The temporary store is destroyed at the end of this statement, which closes the file before
    // ExecSql changes it.
    SqliteSettingsStore::OpenInDataDir(dir.path())->SetInt("level", 7);
    ExecSql(dir.settings_file(), sql);
    LogCapture log;
    auto store = SqliteSettingsStore::OpenInDataDir(dir.path());
    ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store.get()), nullptr);
    EXPECT_EQ(store->GetInt("level"), 7);
    EXPECT_FALSE(store->HasKey("x"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.Contains("1 row(s) of an unknown kind (first key 'x', kind 'blob')"))
        << log.Lines()[0].text;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
  }
}

TEST(SettingsFile, OnlyTheNewestDamagedCopiesAreKept) {
  ScratchDir dir;
  // Three rounds more than the limit, each with its number in the content, so the copies of rounds
  // 0, 1 and 2 must be gone at the end.
  for (int i = 0; i < kKeptDamagedCopies + 3; ++i) {
    WriteBytes(dir.settings_file(), std::string(64, 'x') + std::to_string(i));
    WriteBytes(dir.path() / "settings.sqlite-wal", "stale " + std::to_string(i));
    SqliteSettingsStore::OpenInDataDir(dir.path());
  }
  // An unrelated file that only looks alike is left alone.
  WriteBytes(dir.path() / "settings.sqlite.corrupt-notes.txt", "mine");
  PruneDamagedCopies(dir.settings_file());
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("notes") == std::string::npos) {
      copies.push_back(ReadBytes(entry.path()));
    }
  }
  // Directory order is unspecified. The sort goes by text, which matches the order of the rounds
  // while their numbers have one digit, so kKeptDamagedCopies may be at most 7 here.
  std::sort(copies.begin(), copies.end());
  ASSERT_EQ(copies.size(), static_cast<std::size_t>(kKeptDamagedCopies));
  for (int i = 0; i < kKeptDamagedCopies; ++i) {
    EXPECT_EQ(copies[static_cast<std::size_t>(i)], std::string(64, 'x') + std::to_string(i + 3));
  }
  int wal_copies = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    // The bool counts as 0 or 1. The log copies must be pruned together with their main files, so
    // their number has to match as well.
    wal_copies += entry.path().filename().string().find(".corrupt-") != std::string::npos &&
                  entry.path().filename().string().find("-wal") != std::string::npos;
  }
  EXPECT_EQ(wal_copies, kKeptDamagedCopies);
  EXPECT_TRUE(fs::exists(dir.path() / "settings.sqlite.corrupt-notes.txt"));
}

TEST(SettingsFile, UnusableDataDirFallsBackToMemoryWithAnErrorLine) {
  ScratchDir dir;
  // A regular file in the middle of the path makes it impossible to create the data directory
  // below it.
  WriteBytes(dir.path() / "plain_file", "x");
  LogCapture log;
  auto store = SqliteSettingsStore::OpenInDataDir(dir.path() / "plain_file" / "data");
  ASSERT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
  ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("plain_file/data"));
  EXPECT_TRUE(log.Contains("kept in memory"));
  store->SetInt("still", 1);
  EXPECT_EQ(store->GetInt("still"), 1);
}

}  // namespace
}  // namespace engine
