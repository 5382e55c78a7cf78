/*
 * Gives the attribution enums lower-case names, which the store saves as text in session rows;
 * renaming one would leave older rows with the former spelling.
 */
#include "platform/attribution/attribution_types.h"

namespace platform {

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
  // Anything other than kProduction reads as "sandbox".
  return environment == AttributionEnvironment::kProduction ? "production" : "sandbox";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::kVerbose:
      return "verbose";
    case AttributionLogLevel::kDebug:
      return "debug";
    case AttributionLogLevel::kInfo:
      return "info";
    case AttributionLogLevel::kWarn:
      return "warn";
    case AttributionLogLevel::kError:
      return "error";
    case AttributionLogLevel::kAssert:
      return "assert";
    case AttributionLogLevel::kSuppress:
      return "suppress";
  }
  // Reached only by a value outside the enumerators.
  return "info";
}

}  // namespace platform
