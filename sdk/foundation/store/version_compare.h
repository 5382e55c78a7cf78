#pragma once

#include <optional>
#include <string_view>

namespace VelmorFoundation {

// Compares dotted version numbers component by component as numbers (1.2.0 < 1.10.0); a missing
// component counts as 0 (1.2 == 1.2.0). Negative, zero or positive like strcmp; null when either
// text is not a dotted number (digits separated by single dots).
std::optional<int> CompareVersions(std::string_view a, std::string_view b);

}  // namespace VelmorFoundation
