/*
 * Drives the addressable loader against a small assets folder on disk: addresses go through the
 * catalogue to files, which come back as locations, text or parsed prefabs. The fixture writes the
 * folder, adds the loader to an engine as a service and moves a manual clock by hand. Answers
 * arrive while a frame runs, so a test asks, calls Step, and then looks at what its callbacks
 * stored. The read-ahead tests compare shared pointers to tell a reused prefab from a newly parsed
 * one. The path checks at the end need no engine.
 */
#include "engine/assets/addressable_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/asset_paths.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "tests/engine/reflection/reflection_test_types.h"

namespace engine::asset_test {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders and replaces an existing file, which lets tests swap the
// catalogue or edit a level. The temporary stream closes at the end of its statement, so the text
// is written before the function returns.
void WriteFile(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// A throwaway assets folder: the catalogue, two levels and a secret next to (not in) it.
class AddressableLoaderTest : public ::testing::Test {
 protected:
  AddressableLoaderTest() {
    base = fs::temp_directory_path() /
           ("inkway_addressables_" +
            std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same seed and test name can come up again, so leftovers of an earlier run are cleared
    // first.
    fs::remove_all(base);
    root = base / "assets";
    // A prefix rule swaps the start of an address and an extension rule its end:
    // "Assets/Prefabs/Level/Level 12.prefab" becomes "levels/level_" plus "12.prefab", and then
    // "levels/level_12.json".
    WriteFile(root / "addressables.json", R"({
      "addresses": {"Assets/Prefabs/Car.prefab": "prefabs/car.json",
                    "Assets/Data/Rewards.json": "data/rewards.json"},
      "prefixes": {"Assets/Prefabs/Level/Level ": "levels/level_",
                   "Assets/Prefabs/LevelBonus/Level ": "levels/bonus_"},
      "extensions": {".prefab": ".json"}})");
    WriteFile(root / "levels/level_12.json",
              R"({"name": "Level 12", "components": [{"type": "Probe", "count": 12}]})");
    WriteFile(root / "levels/bonus_3.json", R"({"name": "Bonus 3"})");
    // No component type X is registered, so this file is valid JSON that still fails to load as a
    // prefab.
    WriteFile(root / "levels/level_13.json",
              R"({"name": "Level 13", "components": [{"type": "X"}]})");
    WriteFile(root / "data/rewards.json", R"({"coins": 5})");
    WriteFile(base / "secret.json", R"({"name": "Secret"})");
    RegisterTestTypes(types);
    // The engine owns the loader; the raw pointer kept here is usable only while the engine
    // exists.
    loader = &engine.AddService(std::make_unique<AddressableLoader>(engine, types, root));
  }
  ~AddressableLoaderTest() override { fs::remove_all(base); }

  // Moves the clock by the same sixtieth of a second that the frame is told has passed.
  void Step() {
    clock.Advance(1.0 / 60);
    engine.Frame(1.0 / 60);
  }

  fs::path base;
  fs::path root;
  ManualClock clock;
  Engine engine{clock};
  TypeRegistry types;
  AddressableLoader* loader = nullptr;
};

TEST_F(AddressableLoaderTest, CompletionsArriveOnALaterFrameInRequestOrder) {
  std::vector<std::string> order;
  loader->Initialize([&](bool ok) {
    EXPECT_TRUE(ok);
    order.push_back("init@" + std::to_string(engine.time().frame_count()));
  });
  loader->LoadResourceLocations("Assets/Prefabs/Level/Level 12.prefab",
                                [&](std::vector<ResourceLocation> found) {
                                  ASSERT_EQ(found.size(), 1u);
                                  EXPECT_EQ(found[0].asset_path, "levels/level_12.json");
                                  order.push_back("locations");
                                });
  EXPECT_TRUE(order.empty());  // never inside the call
  Step();                      // frame 0: asked before it began, so answered in it
  EXPECT_EQ(order, (std::vector<std::string>{"init@0", "locations"}));

  // Asked during a frame: answered on the next one, not the same.
  std::shared_ptr<const PrefabAsset> level;
  // A local struct cannot capture the test's variables, so pointers to them are filled in after
  // AddComponent and before the first Step. Update runs again on later frames, and the asked flag
  // keeps it to one request.
  struct Asker : Component {
    AddressableLoader* loader;
    std::shared_ptr<const PrefabAsset>* out;
    std::int64_t* answered_frame;
    void Update() override {
      if (!asked) {
        asked = true;
        loader->LoadAsset("Assets/Prefabs/Level/Level 12.prefab", [this](const AssetLoadResult& r) {
          *out = r.prefab;
          *answered_frame = engine().time().frame_count();
        });
      }
    }
    bool asked = false;
  };
  // Starts at -1 so that an answer on frame 0 could not be mistaken for no answer.
  std::int64_t answered = -1;
  auto* asker = engine.CreateObject("Asker")->AddComponent<Asker>();
  asker->loader = loader;
  asker->out = &level;
  asker->answered_frame = &answered;
  Step();  // frame 1 asks
  EXPECT_EQ(level, nullptr);
  Step();  // frame 2 answers
  EXPECT_EQ(answered, 2);
  ASSERT_NE(level, nullptr);

  // A loaded prefab instantiates as often as needed.
  PrefabLoader prefabs(types);
  GameObject* a = prefabs.Instantiate(*level, engine);
  // Both objects come from the same const asset, so instantiating must not use it up.
  GameObject* b = prefabs.Instantiate(*level, engine);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetComponent<Probe>()->count, 12);
  EXPECT_EQ(b->name(), "Level 12");
}

TEST_F(AddressableLoaderTest, LocationsAreEmptyForMissingOrEscapingAddresses) {
  LogCapture log;
  std::map<std::string, std::size_t> found;
  for (std::string address :
       {"Assets/Prefabs/Level/Level 99.prefab",     // no such file
        "Assets/Prefabs/Unknown/Thing.prefab",      // no rule
        "Assets/Prefabs/Level/Level ../../secret",  // leaves the assets
        "Assets/Prefabs/Level/Level 12.prefab", "Assets/Prefabs/LevelBonus/Level 3.prefab"}) {
    // The callback keeps its own copy of the address, because the loop variable is gone by the
    // time Step delivers the answer.
    loader->LoadResourceLocations(
        address,
        [&found, address](const std::vector<ResourceLocation>& l) { found[address] = l.size(); });
  }
  Step();
  // Checked before the lookups below, since operator[] would give 0 for an address that was never
  // answered.
  EXPECT_EQ(found.size(), 5u);
  EXPECT_EQ(found["Assets/Prefabs/Level/Level 99.prefab"], 0u);
  EXPECT_EQ(found["Assets/Prefabs/Unknown/Thing.prefab"], 0u);
  EXPECT_EQ(found["Assets/Prefabs/Level/Level ../../secret"], 0u);
  EXPECT_EQ(found["Assets/Prefabs/Level/Level 12.prefab"], 1u);
  EXPECT_EQ(found["Assets/Prefabs/LevelBonus/Level 3.prefab"], 1u);
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);  // a missing asset is an answer, not an error
  EXPECT_TRUE(log.Contains("Address refused"));
}

TEST_F(AddressableLoaderTest, LoadAssetRefusesEscapesAndReportsBadPrefabs) {
  // The text "linked/secret.json" has no ".." in it; only following the link shows that it ends in
  // the folder above the assets.
  fs::create_directory_symlink(base, root / "linked");
  // Replaces the fixture's catalogue before the first request, so the loader must not have read it
  // in its constructor.
  WriteFile(root / "addressables.json", R"({
      "addresses": {"Assets/Escape.prefab": "../secret.json",
                    "Assets/Linked.prefab": "linked/secret.json",
                    "Assets/Rewards.json": "data/rewards.json"},
      "prefixes": {"Assets/Prefabs/Level/Level ": "levels/level_"},
      "extensions": {".prefab": ".json"}})");
  std::map<std::string, AssetLoadResult> results;
  for (std::string address : {"Assets/Escape.prefab", "Assets/Linked.prefab",
                              "Assets/Prefabs/Level/Level 13.prefab", "Assets/Rewards.json"}) {
    loader->LoadAsset(address,
                      [&results, address](const AssetLoadResult& r) { results[address] = r; });
  }
  Step();
  ASSERT_EQ(results.size(), 4u);
  EXPECT_FALSE(results["Assets/Escape.prefab"].ok);
  EXPECT_FALSE(results["Assets/Linked.prefab"].ok);
  EXPECT_NE(results["Assets/Linked.prefab"].error.find("outside"), std::string::npos)
      << results["Assets/Linked.prefab"].error;
  const AssetLoadResult& bad = results["Assets/Prefabs/Level/Level 13.prefab"];
  EXPECT_FALSE(bad.ok);
  // The message names the file, the place inside its JSON and the unknown type, so a bad level can
  // be found from the log.
  EXPECT_EQ(bad.error,
            "assets/levels/level_13.json: /components/0/type: unknown component type 'X'");
  EXPECT_TRUE(results["Assets/Rewards.json"].ok);
  // A file that is not a prefab comes back as its unparsed text.
  EXPECT_EQ(results["Assets/Rewards.json"].text, R"({"coins": 5})");
  // Loading alone puts no object into the engine; that takes an Instantiate call.
  EXPECT_EQ(engine.roots().size(), 0u);
}

TEST_F(AddressableLoaderTest, BrokenCatalogueLeavesAddressesUnmapped) {
  WriteFile(root / "addressables.json", R"({"prefixes": )");
  LogCapture log;
  // Both variables start with values the test does not expect, so a callback that never runs fails
  // the checks.
  bool init_ok = true;
  std::size_t locations = 99;
  loader->Initialize([&](bool ok) { init_ok = ok; });
  loader->LoadResourceLocations(
      "Assets/Prefabs/Level/Level 12.prefab",
      [&](const std::vector<ResourceLocation>& l) { locations = l.size(); });
  Step();
  EXPECT_FALSE(init_ok);
  EXPECT_EQ(locations, 0u);
  // Two requests met the broken catalogue, but it is reported once.
  EXPECT_EQ(log.Count("Addressables catalogue"), 1);
}

// A prefab read ahead is what its load gives, parsed once, for as long as the file holds the
// bytes that were parsed; an edit made in between is seen by the load.
TEST_F(AddressableLoaderTest, ALoadTakesTheReadAheadPrefabUntilItsFileChanges) {
  const std::string level = "Assets/Prefabs/Level/Level 12.prefab";
  loader->ReadAhead({level});  // before the catalogue is read: nothing to go by
  EXPECT_EQ(loader->WaitForReadAhead(level), nullptr);
  loader->Initialize([](bool) {});
  Step();

  // Returns the loaded prefab, or null if the load failed. The callback writes to a local by
  // reference, so both steps have to run before the lambda returns.
  const auto load = [&] {
    std::shared_ptr<const PrefabAsset> loaded;
    loader->LoadAsset(level, [&](const AssetLoadResult& r) { loaded = r.prefab; });
    Step();  // asked between frames: answered on the second frame after
    Step();
    return loaded;
  };
  loader->ReadAhead({level, "Assets/Data/Rewards.json"});
  const std::shared_ptr<const PrefabAsset> ahead = loader->WaitForReadAhead(level);
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(ahead->root().name, "Level 12");
  // Equal pointers show that the load handed over the prefab parsed ahead instead of parsing the
  // file a second time.
  EXPECT_EQ(load(), ahead);

  // Nothing waits for this read, so it may see the file before or after the edit. The load must
  // give the edited prefab either way.
  loader->ReadAhead({level});
  WriteFile(root / "levels/level_12.json", R"({"name": "Level 12 edited"})");
  const std::shared_ptr<const PrefabAsset> edited = load();
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->root().name, "Level 12 edited");

  // The prefab just loaded, named again (a restart), is kept; one not named is parsed again.
  loader->ReadAhead({level});
  EXPECT_EQ(load(), edited);
  loader->ReadAhead({});
  const std::shared_ptr<const PrefabAsset> again = load();
  ASSERT_NE(again, nullptr);
  // The old prefab is still held by edited, so a new one cannot share its address and different
  // pointers do mean a second parse.
  EXPECT_NE(again, edited);
}

// Reading ahead logs nothing; a damaged or missing file is reported by its load, on the frame
// that answers it, exactly as when it was never read ahead.
TEST_F(AddressableLoaderTest, AFileThatCannotBeReadAheadIsReportedByItsLoadAlone) {
  const std::string broken = "Assets/Prefabs/Level/Level 13.prefab";
  const std::string missing = "Assets/Prefabs/Level/Level 14.prefab";
  loader->Initialize([](bool) {});
  Step();
  // Indexed by read_ahead: 0 holds the lines logged without reading ahead, 1 those logged with it.
  std::vector<std::string> logged[2];
  for (const bool read_ahead : {false, true}) {
    LogCapture log;
    if (read_ahead) {
      loader->ReadAhead({broken, missing});
      EXPECT_EQ(loader->WaitForReadAhead(broken), nullptr);
      EXPECT_EQ(loader->WaitForReadAhead(missing), nullptr);
      EXPECT_TRUE(log.Lines().empty());
    }
    int answered = 0;
    for (const std::string& address : {broken, missing}) {
      loader->LoadAsset(address, [&](const AssetLoadResult& r) {
        EXPECT_FALSE(r.ok) << address;
        ++answered;
      });
    }
    Step();
    // Asked between frames once the engine has run, a load is answered on the second step, so the
    // first must neither call back nor log.
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(log.Lines().empty());
    Step();
    EXPECT_EQ(answered, 2);
    for (const auto& line : log.Lines()) logged[read_ahead].push_back(line.text);
  }
  ASSERT_EQ(logged[0].size(), 2u);
  EXPECT_EQ(logged[0][0],
            "Prefab not loaded: assets/levels/level_13.json: /components/0/type: unknown "
            "component type 'X'");
  // Same lines in the same order, so reading ahead changes nothing in how the failures are
  // reported.
  EXPECT_EQ(logged[1], logged[0]);
}

// There is nothing to compare here: the test passes if destroying the engine, and the loader with
// it, neither crashes nor hangs while reads may be unfinished. The second pass first drops the
// list with an empty ReadAhead.
TEST_F(AddressableLoaderTest, ALoaderGoneWhileReadingAheadLeavesCleanly) {
  for (const bool drop_first : {false, true}) {
    auto engine2 = std::make_unique<Engine>(clock);
    auto& loader2 = engine2->AddService(std::make_unique<AddressableLoader>(*engine2, types, root));
    loader2.Initialize([](bool) {});
    engine2->Frame(1.0 / 60);
    loader2.ReadAhead({"Assets/Prefabs/Level/Level 12.prefab",
                       "Assets/Prefabs/Level/Level 13.prefab",
                       "Assets/Prefabs/LevelBonus/Level 3.prefab"});
    if (drop_first) loader2.ReadAhead({});
    engine2.reset();
  }
}

TEST(AssetPaths, OnlyRelativePathsThatStayInsideAreSafe) {
  // Dots inside a longer name, as in "x..y", are allowed; a part that is exactly ".." is not.
  for (const char* ok : {"levels/level_1.json", "a/b/c.png", "x..y/z", ".hidden/file"}) {
    EXPECT_TRUE(IsSafeAssetPath(ok)) << ok;
  }
  // "a/.." is refused although it would not climb above the start, and "a//b" and "a/" are refused
  // for their empty parts.
  for (const char* bad :
       {"", "/etc/passwd", "../x", "a/../../x", "a/..", "a//b", "a\\b", "C:/x", "a/", "file://x"}) {
    EXPECT_FALSE(IsSafeAssetPath(bad)) << bad;
  }
}

TEST(AssetPaths, ShippedCatalogueMapsLevelAddresses) {
  std::string text;
  std::string why;
  // Reads the catalogue from the source tree, so changing the level rules there has to keep these
  // mappings.
  ASSERT_TRUE(
      ReadTextFile(std::string(INKWAY_SOURCE_DIR) + "/assets/addressables.json", &text, &why))
      << why;
  AddressableCatalogue catalogue;
  ASSERT_TRUE(catalogue.Parse(text, &why)) << why;
  EXPECT_EQ(catalogue.Map("Assets/Prefabs/Level/Level 12.prefab"), "levels/level_12.json");
  EXPECT_EQ(catalogue.Map("Assets/Prefabs/LevelBonus/Level 3.prefab"), "levels/bonus_3.json");
  // An address that no rule covers gives no value at all, rather than an empty path.
  EXPECT_EQ(catalogue.Map("Assets/Prefabs/Other.prefab"), std::nullopt);
}

}  // namespace
}  // namespace engine::asset_test
