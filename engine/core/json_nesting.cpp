/*
 * Scans JSON text once, counting open brackets outside strings, and stops at the first one past
 * the limit.
 */
#include "engine/core/json_nesting.h"

namespace engine {

std::optional<std::string> JsonNestingError(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  bool escaped = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // An escaped quote must not end the string, or brackets after it would be counted.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '[':
      case '{':
        // With a limit of 2, "[[[" fails at byte 2.
        if (++depth > max_depth) {
          return "nested deeper than " + std::to_string(max_depth) + " levels at byte " +
                 std::to_string(i);
        }
        break;
      case ']':
      case '}':
        // Surplus closers stay at zero, so they cannot offset later nesting.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace engine
