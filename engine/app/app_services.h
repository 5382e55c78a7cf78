#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/callback_list.h"

namespace engine {

class DesktopUrlOpener;

struct AppInfo {
  std::string identifier = "com.velmor.inkway";
  std::string version = "1.0.0";
};

// What the operating system offers the application: pause/resume, opening addresses, identity,
// reachability and vibration. The app owns one and game code reaches it through the engine.
// Main thread only.
class AppServices {
 public:
  // Receives an address that passed the checks in OpenURL; true when it was handed on.
  using Opener = std::function<bool(const std::string&)>;
  using ReachabilityProbe = std::function<bool()>;

  explicit AppServices(AppInfo info = {});
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

  // true = paused, false = resumed; raised once per change.
  CallbackList<bool> onApplicationPause;
  CallbackList<> onVibrate;

  // The app loop reports minimise/restore and focus loss/gain here. The application starts
  // resumed, and a repeat of the current state is not an event.
  void NotifyPause(bool paused);
  bool Paused() const { return paused_; }

  // Opens a web or store address. Only https:, http: and market: are accepted (scheme in any
  // case, something after the colon, no whitespace or control characters); a refused address is
  // logged by its scheme only. market: addresses go to the opener unchanged: on desktop
  // xdg-open finds a store handler or fails on its own.
  bool OpenURL(std::string_view address);
  // Replaces the desktop opener (xdg-open); an empty function restores it.
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

  const std::string& ApplicationIdentifier() const { return info_.identifier; }
  const std::string& Version() const { return info_.version; }

  // The override (--online/--offline) wins; otherwise the network interfaces are checked at
  // most once per second, since the game asks every frame while an ad is loading.
  bool InternetReachable();
  void SetReachabilityOverride(std::optional<bool> reachable) { override_ = reachable; }
  std::optional<bool> ReachabilityOverride() const { return override_; }
  // Replaces the interface check; an empty function restores it. Clears the cached answer.
  void SetReachabilityProbe(ReachabilityProbe probe);

  // Desktop has no motor: the request is logged and raised for observers.
  void Vibrate();

 private:
  AppInfo info_;
  bool paused_ = false;
  Opener opener_;
  std::unique_ptr<DesktopUrlOpener> desktop_opener_;
  std::optional<bool> override_;
  ReachabilityProbe probe_;
  std::optional<std::chrono::steady_clock::time_point> last_probe_;
  bool last_reachable_ = false;
};

}  // namespace engine
