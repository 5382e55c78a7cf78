#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/json_nesting.h"
#include "engine/reflection/load_error.h"

namespace engine {

// Parses JSON text from outside the program. Malformed or truncated text, nesting deeper than
// `max_depth` and numbers beyond double range (1e400) answer nothing, with *why
// ("malformed JSON at byte 120: ...", "nested deeper than 160 levels at byte 3000",
// "number out of range at byte 9: ..."); nothing is thrown.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* why,
                                            int max_depth = kMaxJsonNesting);

// Parses a data file's text. Any failure of ParseJsonText adds one error naming the file and
// answers nothing.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const std::string& source,
                                                std::vector<LoadError>& errors);

}  // namespace engine
