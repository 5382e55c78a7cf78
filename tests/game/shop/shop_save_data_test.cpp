/*
 * Checks how shop progress is kept in a settings store. Each kind of item has a text of owned ids
 * joined by plus signs, a number for the applied id, and one ad counter per item.
 * CheckSavedDataShop fills in or repairs the first two at start-up; purchases and claims then
 * append ids, and GetPurchased turns the text into owned and not-owned lists for a catalogue of a
 * given size. Owning and applying are separate writes, which is why the tests check both keys.
 * Most cases run on a memory store, with LogCapture counting the warnings.
 */
#include "game/shop/shop_save_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_services.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/memory_settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/time/clock.h"
#include "tests/support/test_names.h"

namespace inkway {
namespace {

using Ids = std::vector<std::int32_t>;

// The entries stay default-constructed because only their number matters: it sets which ids can
// appear in the not-owned list.
ShopDatabase CatalogueOf(int cars, int smokes, int backgrounds) {
  ShopDatabase db;
  db.carDatas.resize(static_cast<std::size_t>(cars));
  db.smokeDatas.resize(static_cast<std::size_t>(smokes));
  db.backgroundDatas.resize(static_cast<std::size_t>(backgrounds));
  return db;
}

class ShopSaveDataTest : public ::testing::Test {
 protected:
  engine::MemorySettingsStore store_;
  // Members are built in declaration order, so store_ must stay above save_, which is constructed
  // from it.
  ShopSaveData save_{store_};
};

TEST_F(ShopSaveDataTest, FreshInstallOwnsAndAppliesItemZeroOfEachKind) {
  save_.CheckSavedDataShop();
  for (const ShopKindKeys& keys : kShopKindKeys) {
    // The "missing" and -1 fallbacks differ from the expected defaults, so a key that was never
    // written cannot pass as a stored zero.
    EXPECT_EQ(store_.GetString(keys.purchased.key, "missing"), "0") << keys.purchased.key;
    ASSERT_TRUE(store_.HasKey(keys.current.key)) << keys.current.key;
    EXPECT_EQ(store_.GetInt(keys.current.key, -1), 0) << keys.current.key;
    const ShopOwnership lists = save_.GetPurchased(keys.kind, 4);
    EXPECT_EQ(lists.fullList, (Ids{0, 1, 2, 3}));
    EXPECT_EQ(lists.ownedList, (Ids{0}));
    EXPECT_EQ(lists.notOwnedList, (Ids{1, 2, 3}));
    EXPECT_EQ(lists.currentID, 0);
  }
}

TEST_F(ShopSaveDataTest, CheckSavedDataShopLeavesPresentKeysAlone) {
  store_.SetString("purchased_smoke", "0+3");
  store_.SetInt("current_smoke", 3);
  store_.SetString("purchased_car", "");  // odd but a text: not ours to rewrite
  engine::LogCapture log;
  save_.CheckSavedDataShop();
  EXPECT_EQ(store_.GetString("purchased_smoke"), "0+3");
  EXPECT_EQ(store_.GetInt("current_smoke"), 3);
  // The fallback tells a stored empty text apart from an absent key, which would read as
  // "missing".
  EXPECT_EQ(store_.GetString("purchased_car", "missing"), "");
  // Keys are filled in one by one: the absent background list gets its default although other keys
  // are present.
  EXPECT_EQ(store_.GetString("purchased_bg"), "0");
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(ShopSaveDataTest, CheckSavedDataShopRepairsValuesOfTheWrongKindKeepingTheirIds) {
  // Four values of the wrong type, one warning for each. The number 3 becomes "0+3", keeping its
  // id and adding item 0; 1.5 names no item and becomes "0"; the text "2" becomes the number 2;
  // "garbage" falls back to 0.
  store_.SetInt("purchased_car", 3);
  store_.SetFloat("purchased_bg", 1.5f);
  store_.SetString("current_car", "2");
  store_.SetString("current_bg", "garbage");
  engine::LogCapture log;
  save_.CheckSavedDataShop();
  EXPECT_EQ(store_.GetString("purchased_car"), "0+3");
  EXPECT_EQ(store_.GetString("purchased_bg"), "0");
  EXPECT_EQ(store_.GetInt("current_car", -1), 2);
  EXPECT_EQ(store_.GetInt("current_bg", -1), 0);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 4);
  log.Clear();
  save_.CheckSavedDataShop();  // repaired once, quiet afterwards
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(ShopSaveDataTest, PurchasesAppendInOrderAndLeaveTheAppliedItem) {
  save_.CheckSavedDataShop();
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::CAR, "3"));
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::CAR, "1"));
  EXPECT_EQ(store_.GetString("purchased_car"), "0+3+1");
  const ShopOwnership lists = save_.GetPurchasedCar(CatalogueOf(5, 1, 1));
  // Owned ids keep the order of purchase, while the not-owned ids follow the catalogue: of 0 to 4,
  // ids 2 and 4 remain.
  EXPECT_EQ(lists.ownedList, (Ids{0, 3, 1}));
  EXPECT_EQ(lists.notOwnedList, (Ids{2, 4}));
  EXPECT_EQ(lists.currentID, 0);
  // The tab picks the list.
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::BACKGROUND, "2"));
  // Saving takes no catalogue, so an id is recorded without a check that such an item exists.
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::SMOKE, "5"));
  EXPECT_EQ(store_.GetString("purchased_bg"), "0+2");
  EXPECT_EQ(store_.GetString("purchased_smoke"), "0+5");
  EXPECT_EQ(store_.GetString("purchased_car"), "0+3+1");
}

TEST_F(ShopSaveDataTest, OwnedListSurvivesAReopenedStore) {
  // The process id keeps parallel runs apart. Clearing the directory first matters because
  // leftovers under a reused id would make the first start-up find old keys.
  const auto dir =
      std::filesystem::temp_directory_path() / ("inkway_shop_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    // The inner scope destroys this store before the second one opens, so the values below can
    // only come from the file.
    auto store = engine::SqliteSettingsStore::OpenInDataDir(dir);
    ShopSaveData save(*store);
    save.CheckSavedDataShop();
    save.SavePurchaseData(ShopState::CAR, "2");
    save.SavePurchaseData(ShopState::CAR, "5");
    save.SetCurrentID(ShopState::CAR, 2);
    // Trail 1 is applied without having been bought: SetCurrentID does not require ownership, so
    // callers have to see to that.
    save.SetCurrentID(ShopState::SMOKE, 1);
    save.SetCurrentID(ShopState::BACKGROUND, 3);
  }
  {
    auto store = engine::SqliteSettingsStore::OpenInDataDir(dir);
    ShopSaveData save(*store);
    save.CheckSavedDataShop();  // start-up again: nothing is reset
    const ShopDatabase db = CatalogueOf(6, 4, 4);
    EXPECT_EQ(store->GetString("purchased_car"), "0+2+5");
    EXPECT_EQ(save.GetPurchasedCar(db).ownedList, (Ids{0, 2, 5}));
    EXPECT_EQ(save.GetPurchasedCar(db).currentID, 2);
    EXPECT_EQ(save.GetPurchasedSmoke(db).currentID, 1);
    EXPECT_EQ(save.GetPurchasedBG(db).currentID, 3);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(ShopSaveDataTest, GarbageInTheOwnedListKeepsWhatStillReads) {
  // Split at the plus signs this gives "1", an empty piece, "x" and "3". The two unreadable pieces
  // are dropped with a single warning for the whole list, and item 0 is not added back.
  store_.SetString("purchased_car", "1++x+3");
  engine::LogCapture log;
  const ShopOwnership lists = save_.GetPurchasedCar(CatalogueOf(5, 1, 1));
  EXPECT_EQ(lists.ownedList, (Ids{1, 3}));
  EXPECT_EQ(lists.notOwnedList, (Ids{0, 2, 4}));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("purchased_car"));
  // A later purchase still records, and nothing owned is dropped.
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::CAR, "4"));
  // The list is read back as ids and not as raw text, so the check holds whether or not the
  // purchase tidied the damaged text.
  EXPECT_EQ(save_.GetOwnedIDs(ShopState::CAR), (Ids{1, 3, 4}));
}

TEST_F(ShopSaveDataTest, AMissingOwnedListReadsAsItemZero) {
  // CheckSavedDataShop has not run here. An absent list must read as item 0, otherwise the first
  // purchase would store just "2" and item 0 would be lost.
  EXPECT_EQ(save_.GetOwnedIDs(ShopState::SMOKE), (Ids{0}));
  EXPECT_TRUE(save_.SavePurchaseData(ShopState::SMOKE, "2"));
  EXPECT_EQ(store_.GetString("purchased_smoke"), "0+2");
}

TEST_F(ShopSaveDataTest, AnIdThatIsNotDecimalIsRefused) {
  save_.CheckSavedDataShop();
  store_.SetInt("coin", 1000);
  engine::LogCapture log;
  // Appended as it stands, this text would turn "0" into "0+3+4" and grant two items for one
  // purchase.
  EXPECT_FALSE(save_.SavePurchaseData(ShopState::CAR, "3+4"));
  // The 1000 coins cover the price of 100, so the refusal can only come from the id, which has to
  // be checked before any coins are taken.
  EXPECT_FALSE(save_.PurchaseItem(ShopState::CAR, "x", 100));
  EXPECT_EQ(store_.GetString("purchased_car"), "0");
  EXPECT_EQ(store_.GetInt("coin"), 1000);  // a bad id never costs coins
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2);
}

// One purchase attempt: the coins before it, the price, whether it must succeed, and the coins
// left. A refused attempt leaves balance_after equal to balance.
struct PurchaseCase {
  std::int32_t balance;
  std::int32_t price;
  bool bought;
  std::int32_t balance_after;
};

class ShopPurchaseItemTest : public ShopSaveDataTest,
                             public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(ShopPurchaseItemTest, SpendsOnlyWhatTheBalanceCovers) {
  const PurchaseCase& c = GetParam();
  save_.CheckSavedDataShop();
  store_.SetInt("coin", c.balance);
  engine::LogCapture log;
  EXPECT_EQ(save_.PurchaseItem(ShopState::SMOKE, "2", c.price), c.bought);
  EXPECT_EQ(store_.GetInt("coin"), c.balance_after);
  // The coins and the list must change together: a refusal leaves both as they were.
  EXPECT_EQ(store_.GetString("purchased_smoke"), c.bought ? "0+2" : "0");
  EXPECT_EQ(store_.GetInt("current_smoke"), 0);  // buying does not apply
  EXPECT_TRUE(log.Lines().empty());              // a refusal is silent
}

// The rows sit around the rule that the price may not exceed the balance: equal amounts buy and
// leave 0, one coin short is refused, a surplus leaves the difference (800 - 300 = 500), and a
// price of zero works with no coins.
INSTANTIATE_TEST_SUITE_P(Balances, ShopPurchaseItemTest,
                         ::testing::Values(PurchaseCase{500, 500, true, 0},
                                           PurchaseCase{499, 500, false, 499},
                                           PurchaseCase{800, 300, true, 500},
                                           PurchaseCase{0, 0, true, 0}),  // ads unlocks
                         [](const auto& test) {
                           // GoogleTest needs unique names of letters, digits and underscores. Two
                           // rows with the same balance and price would clash, and a negative
                           // number would bring in a minus sign.
                           return "Balance" + std::to_string(test.param.balance) + "Price" +
                                  std::to_string(test.param.price);
                         });

// Pairs a reward type with the two keys that a claim of that type must write.
struct ClaimCase {
  RewardType type;
  const char* purchased;
  const char* current;
};

class ShopClaimTest : public ShopSaveDataTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ShopClaimTest, GrantsAndAppliesTheItemOfItsOwnKind) {
  const ClaimCase& c = GetParam();
  save_.CheckSavedDataShop();
  // A claim both grants and applies the item, unlike PurchaseItem. It returns the kind it changed,
  // which KeysOf maps back to the keys.
  const auto rebuilt = save_.SaveClaimItemData(c.type, 2);
  ASSERT_TRUE(rebuilt.has_value());
  EXPECT_EQ(KeysOf(*rebuilt).purchased.key, c.purchased);
  EXPECT_EQ(store_.GetString(c.purchased), "0+2");
  EXPECT_EQ(store_.GetInt(c.current), 2);
  for (const ShopKindKeys& other : kShopKindKeys) {
    if (other.purchased.key == c.purchased) continue;
    EXPECT_EQ(store_.GetString(other.purchased.key), "0") << other.purchased.key;
    EXPECT_EQ(store_.GetInt(other.current.key), 0) << other.current.key;
  }
  // Claiming an owned item appends it again yet it counts once.
  save_.SaveClaimItemData(c.type, 2);
  EXPECT_EQ(store_.GetString(c.purchased), "0+2+2");
  const ShopOwnership lists = save_.GetPurchased(*rebuilt, 4);
  // The repeated id stays in ownedList, so its length is not a count of distinct items. The
  // not-owned list is still right: of 0 to 3, only 1 and 3 are left.
  EXPECT_EQ(lists.ownedList, (Ids{0, 2, 2}));
  EXPECT_EQ(lists.notOwnedList, (Ids{1, 3}));
  EXPECT_EQ(lists.currentID, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShopClaimTest,
    ::testing::Values(ClaimCase{RewardType::Car, "purchased_car", "current_car"},
                      ClaimCase{RewardType::Trail, "purchased_smoke", "current_smoke"},
                      ClaimCase{RewardType::Background, "purchased_bg", "current_bg"}),
    [](const auto& test) { return std::string(test.param.purchased); });

TEST_F(ShopSaveDataTest, ClaimingNothingChangesNothing) {
  save_.CheckSavedDataShop();
  // RewardType::None belongs to no kind, so the result is empty and callers must test it before
  // use.
  EXPECT_FALSE(save_.SaveClaimItemData(RewardType::None, 2).has_value());
  for (const ShopKindKeys& keys : kShopKindKeys) {
    EXPECT_EQ(store_.GetString(keys.purchased.key), "0");
    EXPECT_EQ(store_.GetInt(keys.current.key), 0);
  }
}

TEST_F(ShopSaveDataTest, WatchedAdsAreCountedUnderTheTabsKind) {
  EXPECT_EQ(save_.GetWatchedAdsData(ShopState::CAR, "3"), 0);
  EXPECT_FALSE(store_.HasKey("p_ads_car_3"));  // reading writes no default
  // The same id under two kinds goes to two keys, 2 for the car and 1 for the background, while
  // the trail with that id still reads 0.
  save_.SavePurchaseAdsData(ShopState::CAR, "3", 2);
  save_.SavePurchaseAdsData(ShopState::BACKGROUND, "3", 1);
  EXPECT_EQ(store_.GetInt("p_ads_car_3"), 2);
  EXPECT_EQ(store_.GetInt("p_ads_bg_3"), 1);
  EXPECT_EQ(save_.GetWatchedAdsData(ShopState::CAR, "3"), 2);
  EXPECT_EQ(save_.GetWatchedAdsData(ShopState::SMOKE, "3"), 0);
  EXPECT_EQ(save_.GetWatchedAdsData(ShopState::BACKGROUND, "3"), 1);
}

TEST(ShopSaveDataEngineTest, WorksOnTheGamesStoredSettings) {
  engine::ManualClock clock;
  engine::Engine engine(clock);
  engine::SettingsStore& store = AddGameServices(engine).store;
  // From takes the store out of the engine, so AddGameServices has to run first. The default is
  // then read through the service's own reference, which shows that both use one store.
  ShopSaveData::From(engine).CheckSavedDataShop();
  EXPECT_EQ(store.GetString("purchased_bg"), "0");
}

}  // namespace
}  // namespace inkway
