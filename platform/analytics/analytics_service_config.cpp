/*
 * Lets the process environment override the reported dependency status on a copy of the
 * configuration.
 */
#include "platform/analytics/analytics_service_config.h"

#include <cstdlib>
#include <string_view>

namespace platform {

AnalyticsServiceConfig AnalyticsServiceConfig::WithEnvironment() const {
  AnalyticsServiceConfig out = *this;
  const char* fail = std::getenv(kDependencyFailEnvVar);
  // Any other text, such as "true", changes nothing.
  if (fail != nullptr && std::string_view(fail) == "1") {
    out.dependency_status = DependencyStatus::kUnavailableOther;
  }
  return out;
}

}  // namespace platform
