#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/load_error.h"

namespace engine {

// Parses a data file's text. Malformed or truncated JSON adds one error naming the file and the
// byte offset ("malformed JSON at byte 120: ...") and answers nothing.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const std::string& source,
                                                std::vector<LoadError>& errors);

}  // namespace engine
