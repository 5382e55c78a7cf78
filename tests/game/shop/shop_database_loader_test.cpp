/*
 * Checks the loader that turns the catalogue JSON into a ShopDatabase, entered by asset root, by
 * file or by text in memory. Its result carries a database or a list of errors, so ok() is
 * asserted before the database is dereferenced. The shipped catalogue is compared with the
 * template names and sprites the game knows. A table of damaged catalogues then checks that
 * loading fails with one logged error that names the file and the place in it.
 */
#include "game/shop/shop_database_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <unistd.h>

#include "engine/art/art_kit.h"
#include "engine/core/log.h"
#include "game/art/game_art.h"
#include "tests/support/test_names.h"

namespace inkway {
namespace {

namespace fs = std::filesystem;

// The build must define INKWAY_SOURCE_DIR; the path starts from it, so the tests do not look for
// assets relative to the working directory.
const fs::path kAssets = fs::path(INKWAY_SOURCE_DIR) / "assets";

TEST(ShopDatabaseLoaderTest, ShippedCatalogueLoads) {
  engine::LogCapture log;
  const ShopDatabaseLoadResult result = ShopDatabaseLoader::LoadFromAssets(kAssets);
  ASSERT_TRUE(result.ok()) << result.message();
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
  const ShopDatabase& db = *result.database;
  // Lower bounds, so the catalogue can grow without a change here.
  EXPECT_GE(db.carDatas.size(), 4u);
  EXPECT_GE(db.smokeDatas.size(), 4u);
  EXPECT_GE(db.backgroundDatas.size(), 4u);

  // Item 0 of each kind is owned from the first start, so nothing sells it.
  EXPECT_EQ(db.carDatas[0].purchaseType, PurchaseType::None);
  EXPECT_EQ(db.smokeDatas[0].purchaseType, PurchaseType::None);
  EXPECT_EQ(db.backgroundDatas[0].purchaseType, PurchaseType::None);

  // Car templates follow the world's naming, one normal and one reverted per car.
  for (std::size_t i = 0; i < db.carDatas.size(); ++i) {
    // The id of a car is its position in the list: entry 2 must name car_2.json and
    // car_2_reverted.json. Inserting a car in the middle shifts the later ones and fails here
    // unless their templates are renamed too.
    const std::string n = std::to_string(i);
    EXPECT_EQ(db.carDatas[i].carPrefab.path, "prefabs/world/car_" + n + ".json");
    EXPECT_EQ(db.carDatas[i].carRevertedPrefab.path, "prefabs/world/car_" + n + "_reverted.json");
  }
  // Every picture is one the art kit paints; a typo would draw a flat quad in the shop.
  RegisterGameArt();
  // An empty name passes, which lets a record leave a picture out; the two background layers are
  // required separately below. The second argument just labels the failure with the item's name.
  auto expect_sprite = [](const std::string& name, const std::string& where) {
    if (!name.empty()) {
      EXPECT_NE(engine::art::ArtKit::Find(name), nullptr) << where << ": " << name;
    }
  };
  for (const CarData& car : db.carDatas) {
    expect_sprite(car.carImage, car.carName);
    expect_sprite(car.carCover, car.carName);
    expect_sprite(car.carPreviewImage, car.carName);
  }
  for (const BackgroundData& bg : db.backgroundDatas) {
    EXPECT_FALSE(bg.backgroundSpriteUnder.empty()) << bg.backgroundName;
    EXPECT_FALSE(bg.backgroundSpriteUpper.empty()) << bg.backgroundName;
    expect_sprite(bg.backgroundSpriteUnder, bg.backgroundName);
    expect_sprite(bg.backgroundSpriteUpper, bg.backgroundName);
    expect_sprite(bg.backgroundPreview, bg.backgroundName);
  }
}

TEST(ShopDatabaseLoaderTest, ReadsEveryFieldOfTheRecords) {
  // The trail and the background leave out fields that the car fills in, so this text also shows
  // that a record may be incomplete, such as a trail without a prefab.
  const char* text = R"({
    "carDatas": [{"carName": "Red", "carPrefab": "prefabs/a.json",
                  "carRevertedPrefab": "prefabs/b.json", "carImage": "car_red",
                  "smokeOffsetPos": [1, 2, 3], "smokeCustomScale": [0.5, 0.5, 1],
                  "purchaseType": "Coin", "price": 300, "adsCount": 1}],
    "smokeDatas": [{"smokeName": "Puff", "purchaseType": "Ads", "adsCount": 3}],
    "backgroundDatas": [{"backgroundName": "Sky", "backgroundSpriteUnder": "u",
                         "backgroundSpriteUpper": "o", "backgroundPreview": "p"}]
  })";
  const ShopDatabaseLoadResult result = ShopDatabaseLoader::Parse(text, "catalogue.json");
  ASSERT_TRUE(result.ok()) << result.message();
  const CarData& car = *result.database->getCarData(0);
  EXPECT_EQ(car.carRevertedPrefab.path, "prefabs/b.json");
  EXPECT_EQ(car.purchaseType, PurchaseType::Coin);
  EXPECT_EQ(car.price, 300);
  EXPECT_FLOAT_EQ(car.smokeOffsetPos.z, 3.f);
  EXPECT_FLOAT_EQ(car.smokeCustomScale.x, 0.5f);
  const SmokeData& smoke = *result.database->getSmokeData(0);
  EXPECT_TRUE(smoke.smokePrefab.empty());  // no trail
  EXPECT_EQ(smoke.purchaseType, PurchaseType::Ads);
  EXPECT_EQ(smoke.adsCount, 3);
  EXPECT_EQ(result.database->getBackgroundData(0)->backgroundSpriteUpper, "o");
  // Ids outside a list have no entry.
  EXPECT_EQ(result.database->getCarData(1), nullptr);
  EXPECT_EQ(result.database->getSmokeData(-1), nullptr);
  EXPECT_EQ(result.database->getBackgroundData(7), nullptr);
}

// Holds plain pointers, so the strings behind them must outlive the test run; kCases below owns
// them.
struct DamageCase {
  const char* name;
  const char* text;
  const char* where;  // the JSON path (or other detail) the error must name
};

// A car with both of its templates named. Cases that damage something else use it, so that the
// missing templates are not what gets reported.
constexpr const char* kGoodCar =
    R"({"carPrefab": "prefabs/world/car_0.json", "carRevertedPrefab": "prefabs/world/r.json"})";

// Joins three JSON arrays into a catalogue. The default "[{}]" is a list with one empty record,
// for the lists that a case leaves alone.
std::string CatalogueWith(const std::string& cars, const std::string& smokes = "[{}]",
                          const std::string& bgs = "[{}]") {
  return R"({"carDatas": )" + cars + R"(, "smokeDatas": )" + smokes + R"(, "backgroundDatas": )" +
         bgs + "}";
}

class ShopDatabaseDamageTest : public ::testing::TestWithParam<DamageCase> {
 protected:
  void TearDown() override { fs::remove_all(dir_); }
  // The process id keeps test processes that run at the same time out of each other's directory;
  // TearDown removes it after each case.
  fs::path dir_ = fs::temp_directory_path() / ("inkway_shop_db_" + std::to_string(::getpid()));
};

TEST_P(ShopDatabaseDamageTest, IsRefusedWithOneErrorNamingFileAndPath) {
  const DamageCase& c = GetParam();
  fs::create_directories(dir_);
  const fs::path file = dir_ / "shop_database.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // LoadFile opens the file.
  std::ofstream(file) << c.text;
  engine::LogCapture log;
  const ShopDatabaseLoadResult result = ShopDatabaseLoader::LoadFile(file);
  EXPECT_FALSE(result.ok());
  // Fatal, because front() on an empty list would be undefined.
  ASSERT_FALSE(result.errors.empty());
  EXPECT_EQ(result.errors.front().file, file.string());
  const std::string line = result.message();
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(c.where), std::string::npos) << line;
  // However many entries the error list holds, the log must get one line.
  ASSERT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Shop catalogue not loaded: " + file.string()));
}

// Must stay above kCases: globals in one source file are initialised in the order they are
// defined, and the cases join this string into their text.
const std::string kCar = kGoodCar;
// The columns are the name, the catalogue text and the detail the error must contain. Several
// damaged records sit at index 1 behind an intact first one, so a path that reported the wrong
// index, /carDatas/0/price for instance, would fail.
const std::string kCases[][3] = {
    {"TruncatedJson", R"({"carDatas": [)", "malformed JSON at byte"},
    {"NotAnObject", "[1, 2]", "expected an object"},
    {"WrongType", CatalogueWith("[" + kCar + R"(, {"price": "cheap"}])"), "/carDatas/1/price"},
    {"UnknownField", CatalogueWith("[" + kCar + "]", R"([{"colour": 1}])"), "/smokeDatas/0/colour"},
    {"UnknownPurchaseType", CatalogueWith("[" + kCar + "]", "[{}]", R"([{"purchaseType": "Gem"}])"),
     "/backgroundDatas/0/purchaseType"},
    {"NegativePrice", CatalogueWith("[" + kCar + R"(, {"price": -5, "carPrefab": "a.json",
       "carRevertedPrefab": "b.json"}])"),
     "/carDatas/1/price"},
    {"NoCars", CatalogueWith("[]"), "/carDatas: the catalogue needs at least one car"},
    {"CarWithoutReversedTemplate", CatalogueWith(R"([{"carPrefab": "a.json"}])"),
     "/carDatas/0/carRevertedPrefab"},
    {"BackgroundWithoutUpperImage",
     CatalogueWith("[" + kCar + "]", "[{}]", R"([{}, {"backgroundSpriteUnder": "background_2"}])"),
     "/backgroundDatas/1/backgroundSpriteUpper"},
    {"UnsafeTemplatePath",
     CatalogueWith(R"([{"carPrefab": "../../etc/passwd", "carRevertedPrefab": "b.json"}])"),
     "/carDatas/0/carPrefab"},
};

std::vector<DamageCase> DamageCases() {
  std::vector<DamageCase> out;
  // The pointers lead into kCases, which is constant and lives until the program ends.
  for (const auto& c : kCases) out.push_back({c[0].c_str(), c[1].c_str(), c[2].c_str()});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Files, ShopDatabaseDamageTest, ::testing::ValuesIn(DamageCases()),
                         engine::testing::NameMember{});

TEST(ShopDatabaseLoaderTest, AMissingFileIsAnErrorNamingIt) {
  engine::LogCapture log;
  // The directory is not created here, so there is nothing to open; the file name expected in the
  // message is added by the loader, not by this path.
  const fs::path root = fs::temp_directory_path() / "inkway_no_such_assets";
  const ShopDatabaseLoadResult result = ShopDatabaseLoader::LoadFromAssets(root);
  EXPECT_FALSE(result.ok());
  EXPECT_NE(result.message().find("shop_database.json"), std::string::npos) << result.message();
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace inkway
