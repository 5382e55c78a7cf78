#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/load_error.h"

namespace engine {
class ParsedTextCache;
}
#include "game/shop/shop_database.h"

namespace inkway {

struct ShopDatabaseLoadResult {
  std::shared_ptr<const ShopDatabase> database;  // null on any error
  std::vector<engine::LoadError> errors;

  bool ok() const { return database != nullptr; }
  std::string message() const { return engine::SummarizeErrors(errors); }
};

// Reads the catalogue asset through the records' field tables, so a new field needs no loader
// code. A file with any problem is refused as a whole and logs one error line naming the file
// and the JSON path ("assets/shop/shop_database.json: /carDatas/2/price: expected ...").
class ShopDatabaseLoader {
 public:
  // Where the catalogue lives under the assets folder.
  static constexpr const char* kAssetPath = "shop/shop_database.json";

  // `source` names the file in messages.
  static ShopDatabaseLoadResult Parse(std::string_view text, const std::string& source);
  // With a cache, a file whose text it parsed before is not parsed again.
  static ShopDatabaseLoadResult LoadFile(const std::filesystem::path& file,
                                         engine::ParsedTextCache* cache = nullptr);
  // The catalogue at kAssetPath under `assets_root`.
  static ShopDatabaseLoadResult LoadFromAssets(const std::filesystem::path& assets_root,
                                               engine::ParsedTextCache* cache = nullptr);
};

}  // namespace inkway
