/*
 * Checks that a call made on OpeningSettingsStore before its future is ready still reaches the
 * real store, and that later calls pass through to it.
 */
#include "app/opening_settings_store.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/storage/memory_settings_store.h"

namespace inkway {
namespace {

TEST(OpeningSettingsStore, CallsWaitForTheStoreFromAnyThreadThenGoToIt) {
  std::promise<std::unique_ptr<engine::SettingsStore>> opened;
  OpeningSettingsStore store(opened.get_future());
  std::thread writer([&store] { store.SetInt("coins", 7); });  // waits: the store is not open
  auto real = std::make_unique<engine::MemorySettingsStore>();
  real->SetString("name", "kept");
  // Taken before the move below, which leaves real null; ownership then passes through the
  // promise.
  engine::SettingsStore* inner = real.get();
  opened.set_value(std::move(real));
  writer.join();
  EXPECT_EQ(store.GetInt("coins", 0), 7);
  EXPECT_EQ(inner->GetInt("coins", 0), 7);
  EXPECT_EQ(store.GetString("name", ""), "kept");
  store.DeleteKey("name");
  EXPECT_FALSE(inner->HasKey("name"));
}

}  // namespace
}  // namespace inkway
