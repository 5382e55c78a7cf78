/*
 * Checks outgoing requests before handing them on, and tells observers of pause and vibration
 * through callback lists. OpenURL puts an address through its scheme, content and length checks in
 * turn, and one that passes goes to the installed opener or, without one, to the desktop opener.
 * InternetReachable answers from the override first, then from a recent cached result, and runs a
 * probe only when neither serves.
 */
#include "engine/app/app_services.h"

#include <array>
#include <cctype>

#include "engine/app/desktop_url_opener.h"
#include "engine/app/reachability.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::size_t kMaxAddressLength = 8192;
constexpr std::array<std::string_view, 3> kAllowedSchemes = {"https", "http", "market"};

// The scheme as far as it follows the usual syntax (a letter, then letters, digits, + - .),
// lower-cased; empty when the address has no such scheme before a colon. Only this part of a
// refused address is ever logged, so it is kept short and plain.
std::string SchemeOf(std::string_view address) {
  const std::size_t colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 32) return {};
  std::string scheme;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    const bool ok =
        std::isalpha(c) || (i > 0 && (std::isdigit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok || c >= 0x80) return {};
    scheme.push_back(static_cast<char>(std::tolower(c)));
  }
  return scheme;
}

bool HasWhitespaceOrControl(std::string_view address) {
  for (const char ch : address) {
    const unsigned char c = static_cast<unsigned char>(ch);
    // NUL falls in this range too; it would cut the address short once passed on as a C string
    // argument.
    if (c <= 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

AppServices::AppServices(AppInfo info)
    : info_(std::move(info)), desktop_opener_(std::make_unique<DesktopUrlOpener>()) {}

// Defined here, where DesktopUrlOpener is a complete type, because the unique_ptr needs that to
// delete it.
AppServices::~AppServices() = default;

void AppServices::NotifyPause(bool paused) {
  if (paused == paused_) return;
  // Stored before raising, so a callback reading Paused() sees the new state and a repeated report
  // from inside it is ignored.
  paused_ = paused;
  onApplicationPause.Raise(paused);
}

bool AppServices::OpenURL(std::string_view address) {
  const std::string scheme = SchemeOf(address);
  bool allowed = false;
  for (const std::string_view s : kAllowedSchemes) allowed = allowed || scheme == s;
  if (!allowed) {
    Log::Warning("Refused to open address with unsupported scheme: " +
                 (scheme.empty() ? std::string("(none)") : scheme));
    return false;
  }
  // SchemeOf keeps one character per byte, so this length is the scheme plus its colon: "https:"
  // has 6, which is 5 + 1.
  if (address.size() == scheme.size() + 1) {
    Log::Warning("Refused to open address with nothing after the scheme: " + scheme);
    return false;
  }
  if (HasWhitespaceOrControl(address)) {
    Log::Warning("Refused to open address with whitespace or control characters, scheme: " +
                 scheme);
    return false;
  }
  if (address.size() > kMaxAddressLength) {
    Log::Warning("Refused to open overlong address, scheme: " + scheme);
    return false;
  }
  const std::string text(address);
  Log::Info("Open address: " + text);
  const bool opened = opener_ ? opener_(text) : desktop_opener_->Open(text);
  if (!opened) Log::Warning("Could not open address: " + text);
  return opened;
}

bool AppServices::InternetReachable() {
  if (override_) return *override_;
  const auto now = std::chrono::steady_clock::now();
  // After a probe at 0.0 s, a call at 0.4 s reuses its answer, failure included, and one at 1.0 s
  // probes again.
  if (!last_probe_ || now - *last_probe_ >= std::chrono::seconds(1)) {
    last_reachable_ = probe_ ? probe_() : HasActiveNetworkInterface();
    last_probe_ = now;
  }
  return last_reachable_;
}

void AppServices::SetReachabilityProbe(ReachabilityProbe probe) {
  probe_ = std::move(probe);
  last_probe_.reset();
}

void AppServices::Vibrate() {
  Log::Info("Vibrate");
  onVibrate.Raise();
}

}  // namespace engine
