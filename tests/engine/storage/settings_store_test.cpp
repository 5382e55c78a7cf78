/*
 * Runs one set of checks against the in-memory and the SQLite store through their common
 * interface. Each test writes with the setters and reads back, most of the time with a Reopen in
 * between. On SQLite that destroys the store and loads a new one from the same directory; on the
 * memory backend it leaves the store alone, so one list of expectations serves both.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/cached_settings_store.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/storage/settings_values.h"
#include "engine/storage/sqlite_settings_store.h"
#include "tests/engine/storage/storage_test_support.h"
#include "tests/support/test_names.h"

namespace engine {
namespace {

enum class Backend { kMemory, kSqlite };

// Every behaviour here holds for both stores; the SQLite one is also reopened to show it kept
// what it acknowledged.
class SettingsStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { Open(); }

  // The cast checks which store the factory handed back through the base pointer. Another kind
  // could pass the checks made before a reopen and tell nothing about the disk. A failure here
  // during SetUp makes gtest skip the test body.
  void Open() {
    if (GetParam() == Backend::kMemory) {
      store_ = std::make_unique<MemorySettingsStore>();
    } else {
      store_ = SqliteSettingsStore::OpenInDataDir(dir_.path());
      ASSERT_NE(dynamic_cast<SqliteSettingsStore*>(store_.get()), nullptr);
    }
  }
  // Destroys the old store before opening the next; assigning straight over it would open the new
  // one while the old was still alive. The memory backend is skipped because a fresh object there
  // would start empty.
  void Reopen() {
    if (GetParam() == Backend::kSqlite) {
      store_.reset();
      Open();
    }
  }

  // Declared ahead of store_ so it is destroyed after it: the store lets go of its file before the
  // directory is removed.
  testing_support::ScratchDir dir_;
  std::unique_ptr<SettingsStore> store_;
};

struct RoundTripCase {
  std::string key;
  SettingValue value;
};

std::vector<RoundTripCase> RoundTripCases() {
  using Int = std::numeric_limits<std::int32_t>;
  using Float = std::numeric_limits<float>;
  // The keys all differ, so no case overwrites another. Strings with an embedded NUL are given
  // their length, 3 and 7, since a plain literal would be cut at the NUL.
  return {
      {"int_zero", 0},
      {"int_negative", -42},
      {"int_min", Int::min()},
      {"int_max", Int::max()},
      {"float_zero", 0.f},
      {"float_negative_zero", -0.f},
      {"float_pi", 3.14159265f},
      {"float_denorm", Float::denorm_min()},
      {"float_max", Float::max()},
      {"float_lowest", Float::lowest()},
      {"float_inf", Float::infinity()},
      {"float_minus_inf", -Float::infinity()},
      {"string_empty", std::string()},
      {"string_plain", std::string("hello")},
      {"string_unicode", std::string("h\u00e9llo w\u00f6rld \U0001F697 \u65e5\u672c")},
      {"string_quotes", std::string("a'; DROP TABLE x;--")},
      {"string_nul", std::string("a\0b", 3)},
      {"string_long", std::string(100000, 'x')},
      {"k'; DROP TABLE stored_settings;--", 7},
      {"", std::string("empty key")},
      {std::string("key\0nul", 7), 8},
      {"\u30ad\u30fc", 1.5f},
  };
}

// The defaults 99, 99.f and "default" match no case, so a getter that falls back to its default
// cannot pass for a stored value.
void ExpectStored(const SettingsStore& store, const RoundTripCase& c) {
  SCOPED_TRACE("key " + KeyForLog(c.key));
  EXPECT_TRUE(store.HasKey(c.key));
  if (const auto* i = std::get_if<std::int32_t>(&c.value)) {
    EXPECT_EQ(store.GetInt(c.key, 99), *i);
  } else if (const auto* f = std::get_if<float>(&c.value)) {
    const float got = store.GetFloat(c.key, 99.f);
    // Bitwise, so -0 and the denormal are checked exactly.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(*f))
        << got << " vs " << *f;
  } else {
    EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
  }
}

TEST_P(SettingsStoreTest, RoundTripsEveryKindAndSurvivesReopen) {
  const auto cases = RoundTripCases();
  for (const auto& c : cases) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) store_->SetInt(c.key, v);
          if constexpr (std::is_same_v<T, float>) store_->SetFloat(c.key, v);
          if constexpr (std::is_same_v<T, std::string>) store_->SetString(c.key, v);
        },
        c.value);
  }
  for (const auto& c : cases) ExpectStored(*store_, c);
  Reopen();
  for (const auto& c : cases) ExpectStored(*store_, c);
}

TEST_P(SettingsStoreTest, MissingKeysAndOtherKindsReadAsTheDefaultWithoutLogging) {
  LogCapture log;
  EXPECT_EQ(store_->GetInt("missing"), 0);
  EXPECT_EQ(store_->GetInt("missing", -5), -5);
  EXPECT_EQ(store_->GetFloat("missing"), 0.f);
  EXPECT_EQ(store_->GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store_->GetString("missing"), "");
  EXPECT_EQ(store_->GetString("missing", "fallback"), "fallback");
  EXPECT_FALSE(store_->HasKey("missing"));

  // The kind is matched, not converted: an int 12 does not read as 12.f or "12".
  store_->SetInt("score", 12);
  EXPECT_EQ(store_->GetFloat("score", 1.f), 1.f);
  EXPECT_EQ(store_->GetString("score", "d"), "d");
  // Setting another kind replaces the value and its kind, also on disk.
  store_->SetString("score", "twelve");
  Reopen();
  // The old int must not come back from disk: a key holds one kind at a time, so the int getter
  // gives its default.
  EXPECT_EQ(store_->GetInt("score", -1), -1);
  EXPECT_EQ(store_->GetString("score"), "twelve");
  EXPECT_TRUE(log.Lines().empty());
}

TEST_P(SettingsStoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
  store_->SetInt("a", 1);
  store_->SetFloat("b", 2.f);
  store_->SetString("c", "3");
  store_->DeleteKey("b");
  store_->DeleteKey("never_set");
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_EQ(store_->GetFloat("b", -1.f), -1.f);
  Reopen();
  EXPECT_TRUE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("b"));
  EXPECT_TRUE(store_->HasKey("c"));

  store_->DeleteAll();
  EXPECT_FALSE(store_->HasKey("a"));
  // Written once the wipe is done, so the reopened store must show both that the old keys stayed
  // away and that clearing does not swallow later writes.
  store_->SetInt("after", 5);
  store_->Save();
  Reopen();
  EXPECT_FALSE(store_->HasKey("a"));
  EXPECT_FALSE(store_->HasKey("c"));
  EXPECT_EQ(store_->GetInt("after"), 5);
}

TEST_P(SettingsStoreTest, RestoreReplacesEveryValueButTheKeptOnesAndLastsAcrossReopen) {
  auto& store = dynamic_cast<CachedSettingsStore&>(*store_);
  store.SetInt("level", 3);
  store.SetString("name", "first");
  store.SetInt("session", 1);
  const SettingsValues fresh = store.Snapshot();
  store.SetInt("level", 9);
  store.SetFloat("added", 2.f);
  store.SetInt("session", 2);
  store.SetInt("first_open", 7);  // kept, though the snapshot never had it
  const std::string_view kept[] = {"session", "first_open", "never_set"};
  // level goes back from 9 to 3 and added disappears, while session stays at 2 instead of the
  // snapshot's 1. never_set is listed as kept but has no value, and Restore must not create one.
  store.Restore(fresh, kept);
  // The second pass sees the store as Reopen left it. The checks go through store_ because on
  // SQLite the first Reopen destroys the object behind the store reference.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "in memory" : "reopened");
    EXPECT_EQ(store_->GetInt("level"), 3);
    EXPECT_EQ(store_->GetString("name"), "first");
    EXPECT_FALSE(store_->HasKey("added"));
    EXPECT_EQ(store_->GetInt("session"), 2);
    EXPECT_EQ(store_->GetInt("first_open"), 7);
    EXPECT_FALSE(store_->HasKey("never_set"));
    Reopen();
  }
}

TEST_P(SettingsStoreTest, NaNIsRefusedWithAWarningAndKeepsThePreviousValue) {
  store_->SetFloat("speed", 1.25f);
  // Capturing starts after the valid write, so the one warning counted belongs to the NaN.
  LogCapture log;
  store_->SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("speed"));
  Reopen();
  EXPECT_EQ(store_->GetFloat("speed"), 1.25f);
}

TEST_P(SettingsStoreTest, WritesFromSeveralThreadsAllLand) {
  constexpr int kThreads = 4;
  constexpr int kPerThread = 25;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const std::string key = "t" + std::to_string(t) + "_" + std::to_string(i);
        // Each thread writes its own 25 keys, with values such as 3024 for t = 3, i = 24, while
        // its lookups of t0_0 may overlap another thread's writes.
        store_->SetInt(key, t * 1000 + i);
        (void)store_->GetInt(key);
        (void)store_->HasKey("t0_0");
      }
    });
  }
  // Joined before Reopen, which replaces the store the threads are using.
  for (auto& thread : threads) thread.join();
  Reopen();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kPerThread; ++i) {
      EXPECT_EQ(store_->GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1),
                t * 1000 + i);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest,
                         ::testing::Values(Backend::kMemory, Backend::kSqlite),
                         [](const auto& test) {
                           return test.param == Backend::kMemory ? "Memory" : "Sqlite";
                         });

}  // namespace
}  // namespace engine
