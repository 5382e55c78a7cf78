#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deep enough for every data file we ship (prefabs nest objects at most 64 levels, two JSON
// levels each), far below what the stack could take.
inline constexpr int kMaxJsonNesting = 160;

// How deep arrays and objects nest in JSON text, checked before the text is parsed: a parsed
// value is copied, compared and destroyed by recursion, so a hostile file nested thousands
// deep would overflow the stack. One linear pass without recursion.
// nullopt when the text stays within `max_depth` levels; otherwise the message
// "nested deeper than N levels at byte B". Malformed text is left for the parser to report.
std::optional<std::string> JsonNestingError(std::string_view text, int max_depth = kMaxJsonNesting);

}  // namespace engine
