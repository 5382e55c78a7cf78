#pragma once

#include <cstdint>
#include <string>

namespace VelmorFoundation {

// Who the player is for a report header; a plain record with no behaviour.
struct UserHeaderInfo {
  std::int32_t PLayerID = 0;
  std::int32_t SessionID = 0;
  std::int32_t EngageDay = 0;
  std::int32_t DayFromInstall = 0;
  std::int32_t Level = 0;
  std::string Source;
};

}  // namespace VelmorFoundation
