#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A quick reader for the common case of well-formed JSON: one pass over the text straight into
// the document, about ten times cheaper than the library's own reader, which keeps every
// token's text for its messages. It takes only text the library takes too and gives the very
// same document (the same value types, numbers read by the same C routines, the last of two
// equal keys kept). Anything else (malformed text, nesting deeper than `max_depth` arrays and
// objects, a byte order mark, a number beyond double range) answers nothing, so the caller can
// let the library read it again and report the fault in its own words.
std::optional<nlohmann::json> ParseWellFormedJson(std::string_view text, int max_depth);

}  // namespace engine
