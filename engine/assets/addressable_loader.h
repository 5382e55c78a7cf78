#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
//
// The prefabs a game expects to load soon can be named ahead (ReadAhead): the loader's worker
// thread reads and parses them meanwhile, and a load that finds the file still holding exactly
// the bytes parsed takes the prefab without parsing it on the frame. Results, completion
// frames and log lines are the same either way.
class AddressableLoader : public EngineService {
 public:
  using InitializeCallback = std::function<void(bool ok)>;
  using LocationsCallback = std::function<void(std::vector<ResourceLocation>)>;
  using AssetCallback = std::function<void(AssetLoadResult)>;

  // With a cache (made on `registry`), prefabs whose file is unchanged since any game of the
  // process parsed it are not parsed again.
  AddressableLoader(Engine& engine, const TypeRegistry& registry, std::filesystem::path assets_root,
                    std::shared_ptr<PrefabCache> cache = nullptr);
  ~AddressableLoader() override;
  AddressableLoader(const AddressableLoader&) = delete;
  AddressableLoader& operator=(const AddressableLoader&) = delete;

  // Reads the catalogue (assets/addressables.json). Requests made before it completes wait
  // for it; a missing or broken catalogue leaves every address unmapped.
  void Initialize(InitializeCallback done);
  // The locations of an address: one, or none when nothing is there (not an error).
  void LoadResourceLocations(std::string address, LocationsCallback done);
  void LoadAsset(std::string address, AssetCallback done);
  // The ".prefab" addresses to have ready for a later LoadAsset, read and parsed on the worker
  // (the last prefab loaded, when named, is kept as it is). Each call replaces the names of the
  // one before. Nothing is logged: a file that cannot be read or parsed ahead is reported by
  // its load, which reads it again. Before the catalogue is read nothing is read ahead.
  void ReadAhead(const std::vector<std::string>& addresses);

  ServicePhase phase() const override { return ServicePhase::kAssets; }

  void PollInput(Engine& engine) override;

  const std::filesystem::path& assets_root() const { return root_; }
  bool initialized() const { return initialized_; }
  std::size_t pendingCount() const { return pending_.size(); }
  // The prefab a load of `address` could take as it was read ahead, once the worker is done
  // with it; null when none is (not named, not begun, or not readable).
  std::shared_ptr<const PrefabAsset> WaitForReadAhead(const std::string& address);

  static constexpr const char* kCatalogueFile = "addressables.json";

 private:
  struct Pending {
    std::int64_t requested_frame;
    std::function<void()> complete;
  };
  // A prefab read ahead of its load. The worker fills the file, text and asset of one it has
  // started, then sets done; the main thread reads them only once it has seen done.
  struct Ahead {
    std::string address;
    std::filesystem::path file;
    std::string text;
    std::shared_ptr<const PrefabAsset> asset;  // null when it could not be read or parsed
    bool started = false;                      // guarded by mutex_
    bool done = false;                         // guarded by mutex_
  };
  void Enqueue(std::function<void()> complete);
  bool EnsureCatalogue();
  std::optional<ResourceLocation> Locate(const std::string& address, std::string* why) const;
  AssetLoadResult Load(const std::string& address);
  PrefabLoadResult ParsePrefab(const std::string& address, const std::filesystem::path& file,
                               const std::string& text, const std::string& shown);
  // The entry named `address` (names are unique in ahead_), or ahead_.end().
  std::vector<std::shared_ptr<Ahead>>::iterator FindAhead(const std::string& address);
  // The prefab read ahead for `address` from exactly `text` at `file`, else null.
  std::shared_ptr<const PrefabAsset> TakeAhead(const std::string& address,
                                               const std::filesystem::path& file,
                                               const std::string& text);
  void RunWorker();
  void ReadOneAhead(Ahead& ahead) const;

  Engine& engine_;
  PrefabLoader prefabs_;
  std::shared_ptr<PrefabCache> cache_;
  std::filesystem::path root_;
  AddressableCatalogue catalogue_;
  bool initialized_ = false;
  bool catalogue_ok_ = false;
  bool polled_ = false;  // a frame has begun
  std::vector<Pending> pending_;

  std::vector<std::shared_ptr<Ahead>> ahead_;  // the main thread's: named, or the last loaded
  std::mutex mutex_;
  std::condition_variable work_queued_;
  std::condition_variable work_done_;
  std::deque<std::shared_ptr<Ahead>> queue_;  // guarded by mutex_
  bool stopping_ = false;                     // guarded by mutex_
  std::thread worker_;                        // started by the first read-ahead
};

}  // namespace engine
