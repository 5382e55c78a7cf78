#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/time/date_time.h"

namespace VelmorFoundation {

// Measures how much wall-clock time passed since it last ran, through a stored timestamp.
class RealTimeCount : public engine::Component {
 public:
  static constexpr const char* kLastSavedKey = "lastSavedTimeAndDate";

  // Takes the time since the stored timestamp; with none stored (or a damaged one) the
  // difference is zero.
  void StartCount();
  void Update() override;

  bool isStartCount = false;
  std::chrono::milliseconds timeDifference{0};
  engine::DateTime currentTimeAndDate;
  engine::DateTime lastSavedTimeAndDate;

  // The text form of a UTC date-time it stores ("2026-01-01T00:00:00.000Z") and reads back.
  static std::optional<engine::DateTime> ParseUtcText(std::string_view text);
};

}  // namespace VelmorFoundation
