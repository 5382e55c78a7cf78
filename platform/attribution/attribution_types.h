#pragma once

#include <functional>
#include <string>

namespace platform {

enum class AttributionEnvironment { kSandbox, kProduction };
enum class AttributionLogLevel { kVerbose, kDebug, kInfo, kWarn, kError, kAssert, kSuppress };

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

// How the app starts the attribution service: built from the app token, then adjusted.
struct AttributionConfig {
  AttributionConfig(std::string app_token, AttributionEnvironment environment_kind,
                    bool allow_suppress_log_level)
      : appToken(std::move(app_token)),
        environment(environment_kind),
        allowSuppressLogLevel(allow_suppress_log_level) {}

  void setLogLevel(AttributionLogLevel level) { logLevel = level; }
  void setLaunchDeferredDeeplink(bool launch) { launchDeferredDeeplink = launch; }
  // Called on the service's worker thread with the deep link an install was attributed with.
  void setDeferredDeeplinkDelegate(std::function<void(std::string)> receiver) {
    deferredDeeplinkDelegate = std::move(receiver);
  }
  void setSendInBackground(bool send) { sendInBackground = send; }

  std::string appToken;
  AttributionEnvironment environment;
  bool allowSuppressLogLevel;
  AttributionLogLevel logLevel = AttributionLogLevel::kInfo;
  bool launchDeferredDeeplink = false;
  std::function<void(std::string)> deferredDeeplinkDelegate;
  bool sendInBackground = false;
};

// A named event; the token is issued by the attribution service for each event kind.
struct AttributionEvent {
  explicit AttributionEvent(std::string event_token) : eventToken(std::move(event_token)) {}
  std::string eventToken;
};

// Revenue of one ad impression, as reported by the ad network that served it.
struct AttributionAdRevenue {
  explicit AttributionAdRevenue(std::string source_name) : source(std::move(source_name)) {}
  void setRevenue(double value, std::string currency_code) {
    amount = value;
    currency = std::move(currency_code);
  }

  std::string source;  // "admob_sdk", "ironsource_sdk"
  double amount = 0.0;
  std::string currency;
  std::string adRevenueNetwork;
  std::string adRevenueUnit;
  std::string adRevenuePlacement;
};

}  // namespace platform
