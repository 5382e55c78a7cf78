#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class AttributionService;
}

namespace VelmorFoundation::MMP {

// Starts the attribution service with the app token of the settings asset and sends it event
// tokens. The game's start-up calls Initialize once; the ads layer sends its "will show" tokens
// through LogEvent. Both are main-thread calls.
class MMPManager {
 public:
  static MMPManager& Instance();

  // The settings asset's app token, developer key; empty when the asset is missing.
  std::string AdjustAppToken() const;
  std::string AppsFlyerDevKey() const;
  std::string AppsFlyerAppId() const;  // the app's own package identifier

  // Receiver of a deferred deep link; it is called on the attribution service's worker thread.
  void DeferredDeepLinkCallback(std::function<void(std::string)> callback);

  void Initialize();
  // `eventName` is an event token; it goes to the service unchanged, started or not.
  void LogEvent(const std::string& eventName);

  // The attribution service the SDK reports to (ad revenue goes here too). Added to the bound
  // engine with the SDK's data dir when the app did not add one; first reach it on the main
  // thread.
  static platform::AttributionService& Service();

 private:
  MMPManager() = default;
  static void ResetForTests();

  static std::atomic<MMPManager*> s_instance;
  static std::mutex s_lockObj;
  static std::unique_ptr<MMPManager> s_owned;

  std::function<void(std::string)> _deferredDeepLinkCallback;
};

}  // namespace VelmorFoundation::MMP
