#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/addressable_catalogue.h"
#include "engine/core/engine_service.h"
#include "engine/prefab/prefab_cache.h"
#include "engine/prefab/prefab_loader.h"

namespace engine {

class Engine;
class TypeRegistry;

struct ResourceLocation {
  std::string address;
  std::string asset_path;      // under the assets folder: "levels/level_12.json"
  std::filesystem::path file;  // on disk
};

struct AssetLoadResult {
  bool ok = false;
  std::string address;
  std::string error;  // when !ok
  // ".prefab" addresses give a validated prefab, ready to instantiate any number of times;
  // any other address gives the file's text.
  std::shared_ptr<const PrefabAsset> prefab;
  std::string text;
};

// Loads assets by address, asynchronously as an addressable asset system does: each request
// completes on a later frame (at the start of the next frame's input phase), never inside
// the call. Addresses are data: a path they map to must stay inside the assets folder.
class AddressableLoader : public EngineService {
 public:
  using InitializeCallback = std::function<void(bool ok)>;
  using LocationsCallback = std::function<void(std::vector<ResourceLocation>)>;
  using AssetCallback = std::function<void(AssetLoadResult)>;

  // With a cache (made on `registry`), prefabs whose file is unchanged since any game of the
  // process parsed it are not parsed again.
  AddressableLoader(Engine& engine, const TypeRegistry& registry, std::filesystem::path assets_root,
                    std::shared_ptr<PrefabCache> cache = nullptr);

  // Reads the catalogue (assets/addressables.json). Requests made before it completes wait
  // for it; a missing or broken catalogue leaves every address unmapped.
  void Initialize(InitializeCallback done);
  // The locations of an address: one, or none when nothing is there (not an error).
  void LoadResourceLocations(std::string address, LocationsCallback done);
  void LoadAsset(std::string address, AssetCallback done);

  ServicePhase phase() const override { return ServicePhase::kAssets; }

  void PollInput(Engine& engine) override;

  const std::filesystem::path& assets_root() const { return root_; }
  bool initialized() const { return initialized_; }
  std::size_t pendingCount() const { return pending_.size(); }

  static constexpr const char* kCatalogueFile = "addressables.json";

 private:
  struct Pending {
    std::int64_t requested_frame;
    std::function<void()> complete;
  };
  void Enqueue(std::function<void()> complete);
  bool EnsureCatalogue();
  std::optional<ResourceLocation> Locate(const std::string& address, std::string* why) const;
  AssetLoadResult Load(const std::string& address) const;

  Engine& engine_;
  PrefabLoader prefabs_;
  std::shared_ptr<PrefabCache> cache_;
  std::filesystem::path root_;
  AddressableCatalogue catalogue_;
  bool initialized_ = false;
  bool catalogue_ok_ = false;
  bool polled_ = false;  // a frame has begun
  std::vector<Pending> pending_;
};

}  // namespace engine
