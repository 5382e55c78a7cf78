#include "engine/assets/json_document.h"

namespace engine {

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const std::string& source,
                                                std::vector<LoadError>& errors) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The library's text starts with its own "[json.exception...] parse error at ...: " prefix.
    const std::string what = e.what();
    const std::size_t colon = what.find(": ");
    const std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
    errors.push_back(
        {source, "", "malformed JSON at byte " + std::to_string(e.byte) + ": " + detail});
    return std::nullopt;
  }
}

}  // namespace engine
