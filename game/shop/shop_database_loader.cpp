/*
 * Turns the catalogue's JSON text into a ShopDatabase that is either complete and checked or
 * absent. Control narrows from an assets root to a resolved path, then to the file's text, then to
 * Parse, which reads through the field tables and afterwards applies the rules those tables cannot
 * state. Problems gather in one read context, each under the JSON path open at that moment, and a
 * single one is enough to withhold the database. Nothing is kept between calls here; reuse of a
 * parsed catalogue rests with the cache a caller may pass in.
 */
#include "game/shop/shop_database_loader.h"

#include <exception>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/assets/parsed_text_cache.h"
#include "engine/core/log.h"
#include "engine/prefab/json_document.h"
#include "engine/reflection/field_codec.h"
#include "engine/reflection/read_context.h"
#include "engine/reflection/type_registry.h"

namespace inkway {
namespace {

using nlohmann::json;

// Rules the field tables cannot express. Each list is checked entry by entry so the message
// points at the entry: "/carDatas/3/carPrefab: a car needs a template".
template <class T>
struct ListRules {
  const char* field;
  const char* what;  // "car", for "the catalogue needs at least one car"
  // A pointer to member, so CheckList can pick the list out of whichever database it is given.
  std::vector<T> ShopDatabase::*list;
  // May be empty, as it is for smoke trails; CheckList tests it before calling.
  std::function<void(const T&, int id, engine::ReadContext&)> check_entry;
};

template <class T>
void CheckCosts(const T& entry, engine::ReadContext& ctx) {
  if (entry.price < 0) {
    // The scope puts "price" on the error path for as long as it lives, so it needs a name: an
    // unnamed one would end before Error ran.
    auto scope = ctx.At("price");
    ctx.Error("a price cannot be negative");
  }
  if (entry.adsCount < 0) {
    auto scope = ctx.At("adsCount");
    ctx.Error("an ads count cannot be negative");
  }
}

void RequireText(const std::string& value, const char* field, const char* message,
                 engine::ReadContext& ctx) {
  if (!value.empty()) return;
  auto scope = ctx.At(field);
  ctx.Error(message);
}

// An empty list is one error on the list itself. Otherwise the loop goes on past a bad entry, so
// one load can report several: a car at index 2 with price -5 and an empty carPrefab path gives
// both /carDatas/2/price and /carDatas/2/carPrefab.
template <class T>
void CheckList(const ShopDatabase& db, const ListRules<T>& rules, engine::ReadContext& ctx) {
  const std::vector<T>& list = db.*rules.list;
  auto list_scope = ctx.At(rules.field);
  if (list.empty()) {
    ctx.Error(std::string("the catalogue needs at least one ") + rules.what +
              " (item 0 is owned from the first start)");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    auto scope = ctx.At(i);
    CheckCosts(list[i], ctx);
    if (rules.check_entry) rules.check_entry(list[i], static_cast<int>(i), ctx);
  }
}

void CheckCatalogue(const ShopDatabase& db, engine::ReadContext& ctx) {
  CheckList(db,
            ListRules<CarData>{"carDatas", "car", &ShopDatabase::carDatas,
                               [](const CarData& car, int, engine::ReadContext& c) {
                                 RequireText(car.carPrefab.path, "carPrefab",
                                             "a car needs a template", c);
                                 RequireText(car.carRevertedPrefab.path, "carRevertedPrefab",
                                             "a car needs a reverted template", c);
                               }},
            ctx);
  CheckList(db, ListRules<SmokeData>{"smokeDatas", "smoke trail", &ShopDatabase::smokeDatas, {}},
            ctx);
  CheckList(
      db,
      ListRules<BackgroundData>{"backgroundDatas", "background", &ShopDatabase::backgroundDatas,
                                [](const BackgroundData& bg, int id, engine::ReadContext& c) {
                                  if (id == 0)
                                    return;  // the level's own background: its images are not drawn
                                  RequireText(bg.backgroundSpriteUnder, "backgroundSpriteUnder",
                                              "a background needs a lower image", c);
                                  RequireText(bg.backgroundSpriteUpper, "backgroundSpriteUpper",
                                              "a background needs an upper image", c);
                                }},
      ctx);
}

}  // namespace

ShopDatabaseLoadResult ShopDatabaseLoader::Parse(std::string_view text, const std::string& source) {
  ShopDatabaseLoadResult result;
  // Exceptions become ordinary load errors, so a caller sees them as it sees a bad field: a null
  // database with a message.
  try {
    const std::optional<json> parsed = engine::ParseJsonDocument(text, source, result.errors);
    if (parsed) {
      const json& doc = *parsed;
      // Record tables live in a registry; the catalogue holds no components, so a private
      // one serves and loading does not depend on what the game registered.
      engine::TypeRegistry registry;
      engine::FieldCodec<ShopDatabase>::Prepare(registry);
      engine::ReadContext ctx(registry, source);
      auto database = std::make_shared<ShopDatabase>();
      engine::FieldCodec<ShopDatabase>::Read(doc, *database, ctx);
      // The rules run only after a clean read; entries left half filled by a read error would add
      // misleading messages.
      if (ctx.ok()) CheckCatalogue(*database, ctx);
      result.errors = ctx.TakeErrors();
      // Handing over the database is the success signal, since ok() tests the pointer and not the
      // error list.
      if (result.errors.empty()) result.database = std::move(database);
    }
  } catch (const std::exception& e) {
    result.errors.push_back({source, "", std::string("could not be read: ") + e.what()});
  }
  if (!result.ok()) {
    result.database.reset();
    engine::Log::Error("Shop catalogue not loaded: " + result.message());
  }
  return result;
}

ShopDatabaseLoadResult ShopDatabaseLoader::LoadFile(const std::filesystem::path& file,
                                                    engine::ParsedTextCache* cache) {
  // The text is read on every call, with or without a cache, because the cache needs it to
  // recognise the file's content; what a hit saves is the parse.
  std::string text;
  std::string why;
  if (!engine::ReadTextFile(file, &text, &why)) {
    ShopDatabaseLoadResult result;
    result.errors.push_back({file.string(), "", why});
    engine::Log::Error("Shop catalogue not loaded: " + result.message());
    return result;
  }
  if (cache == nullptr) return Parse(text, file.string());
  ShopDatabaseLoadResult result;
  // When a parse is needed, the callback fills the whole result, so the errors of a failed one
  // survive the assignment, which sets just the database. On a hit the callback does not run and
  // the error list stays empty.
  result.database = cache->Get<ShopDatabase>(file.string(), text, [&] {
    result = Parse(text, file.string());
    return result.database;
  });
  return result;
}

ShopDatabaseLoadResult ShopDatabaseLoader::LoadFromAssets(const std::filesystem::path& assets_root,
                                                          engine::ParsedTextCache* cache) {
  std::string why;
  const auto file = engine::ResolveAssetPath(assets_root, kAssetPath, &why);
  if (!file) {
    ShopDatabaseLoadResult result;
    // There is no resolved path to name here, so the message shows the plain join of the root and
    // kAssetPath.
    result.errors.push_back({(assets_root / kAssetPath).string(), "", why});
    engine::Log::Error("Shop catalogue not loaded: " + result.message());
    return result;
  }
  return LoadFile(*file, cache);
}

}  // namespace inkway
