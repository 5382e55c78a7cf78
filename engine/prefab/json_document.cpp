#include "engine/prefab/json_document.h"

#include "engine/prefab/strict_json.h"

namespace engine {
namespace {

// The library's text starts with its own "[json.exception...] parse error at ...: " prefix.
std::string Detail(const std::string& what) {
  const std::size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string* why,
                                            int max_depth) {
  // Nearly every file is well-formed and is read the quick way; the rest goes to the library's
  // reader, whose messages say what is wrong.
  if (auto doc = ParseWellFormedJson(text, max_depth)) return doc;
  if (auto nesting = JsonNestingError(text, max_depth)) {
    *why = *nesting;
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    *why = "malformed JSON at byte " + std::to_string(e.byte) + ": " + Detail(e.what());
  } catch (const nlohmann::json::exception& e) {
    // A number too large for a double ("1e400") is reported as out of range, not as syntax.
    *why = "number out of range: " + Detail(e.what());
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, const std::string& source,
                                                std::vector<LoadError>& errors) {
  std::string why;
  std::optional<nlohmann::json> parsed = ParseJsonText(text, &why);
  if (!parsed) errors.push_back({source, "", why});
  return parsed;
}

}  // namespace engine
