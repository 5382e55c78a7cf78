/*
 * Builds a small folder tree with symbolic links on disk and checks what ResolveAssetPath makes of
 * paths into it. The tests pass the root in its linked form, while the expected values are built
 * from the real folder, so a right answer must have followed the links. A path that ends up
 * outside the root must come back as nullopt together with a reason.
 */
#include "engine/assets/asset_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// An assets folder reached through a link, with links inside it that stay in and that leave.
class ResolveAssetPathTest : public ::testing::Test {
 protected:
  ResolveAssetPathTest() {
    // ctest runs each test in its own process at once: a folder per process keeps them apart.
    base = fs::temp_directory_path() / ("inkway_asset_paths_" + std::to_string(::getpid()));
    // A process id can come round again, and creating a link that already exists throws, so
    // leftovers of an earlier run go first.
    fs::remove_all(base);
    real_root = base / "real_assets";
    fs::create_directories(real_root / "levels");
    std::ofstream(real_root / "levels" / "level_1.json") << "{}";
    std::ofstream(base / "secret.json") << "{}";
    fs::create_directory_symlink(real_root, base / "assets");
    fs::create_directory_symlink(real_root / "levels", real_root / "inside");
    fs::create_directory_symlink(base, real_root / "outside");
    fs::create_symlink(real_root / "levels" / "level_1.json", real_root / "first.json");
    root = base / "assets";
  }
  ~ResolveAssetPathTest() override { fs::remove_all(base); }

  fs::path base;
  fs::path real_root;
  fs::path root;
};

TEST_F(ResolveAssetPathTest, GivesTheCanonicalFileInsideTheRootAndRefusesEscapes) {
  struct Case {
    const char* relative;
    std::optional<fs::path> expected;  // nullopt: refused
  };
  // The temp folder may itself be reached through a link, so the expected paths start from its
  // canonical form.
  const fs::path canonical_root = fs::canonical(real_root);
  const fs::path level = canonical_root / "levels" / "level_1.json";
  const Case cases[] = {
      {"levels/level_1.json", level},
      {"levels/./level_1.json", level},
      {"inside/level_1.json", level},
      {"first.json", level},
      {"levels", canonical_root / "levels"},
      // a missing file still names where it would be
      {"levels/level_99.json", canonical_root / "levels" / "level_99.json"},
      {"levels/level_1.json/x", canonical_root / "levels" / "level_1.json" / "x"},
      {"outside/secret.json", std::nullopt},
      {"outside/missing.json", std::nullopt},
      {"../secret.json", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string why;
    const std::optional<fs::path> got = ResolveAssetPath(root, c.relative, &why);
    EXPECT_EQ(got, c.expected) << c.relative << ": " << why;
    // The reason must be filled exactly when the path is refused: empty on success, not empty on
    // nullopt.
    EXPECT_EQ(why.empty(), c.expected.has_value()) << c.relative << ": " << why;
  }
}

TEST_F(ResolveAssetPathTest, AMissingRootIsResolvedAsBefore) {
  std::string why;
  const fs::path missing = base / "no_assets";
  EXPECT_EQ(ResolveAssetPath(missing, "levels/level_1.json", &why),
            fs::weakly_canonical(missing / "levels" / "level_1.json"))
      << why;
}

}  // namespace
}  // namespace engine
