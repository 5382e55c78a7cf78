/*
 * Maps each DependencyStatus to a fixed string literal, so callers get a pointer that stays valid
 * and must not be freed.
 */
#include "platform/analytics/analytics_types.h"

namespace platform {

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kUnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::kUnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::kUnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::kUnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::kUnavailableUpdateRequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::kUnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::kUnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new enumerator lacks a case.
  return "UnavailableOther";
}

}  // namespace platform
