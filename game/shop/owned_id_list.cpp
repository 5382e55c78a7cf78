/*
 * Reads and extends the stored list of owned ids. Parse walks the text piece by piece and lets
 * ParseId decide which pieces count.
 */
#include "game/shop/owned_id_list.h"

#include <charconv>

#include "engine/core/log.h"

namespace inkway {

std::optional<std::int32_t> OwnedIdList::ParseId(std::string_view text) {
  std::int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it can't use, so "12x" is caught by ptr != end and
  // 9999999999 by ec.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::vector<std::int32_t> OwnedIdList::Parse(std::string_view stored, std::string_view key) {
  std::vector<std::int32_t> ids;
  std::string unreadable;
  std::size_t start = 0;
  // After the last piece start becomes size() + 1, which ends the loop: "0+3" is read at 0 and 2,
  // then start is 4.
  while (start <= stored.size()) {
    std::size_t end = stored.find(kSeparator, start);
    if (end == std::string_view::npos) end = stored.size();
    const std::string_view piece = stored.substr(start, end - start);
    if (!piece.empty()) {
      if (const auto id = ParseId(piece)) {
        ids.push_back(*id);
      } else {
        if (!unreadable.empty()) unreadable += ", ";
        unreadable += "'" + std::string(piece) + "'";
      }
    }
    start = end + 1;
  }
  if (!unreadable.empty()) {
    std::string kept;
    for (std::int32_t id : ids) kept += (kept.empty() ? "" : " ") + std::to_string(id);
    engine::Log::Warning("Stored owned-id list " + std::string(key) +
                         " has pieces that are not ids (" + unreadable +
                         "); keeping: " + (kept.empty() ? "none" : kept));
  }
  return ids;
}

std::string OwnedIdList::Append(std::string_view stored, std::int32_t id) {
  std::string out(stored);
  // Appending 5 to an empty list gives "+5"; Parse drops the empty first piece.
  out += kSeparator;
  out += std::to_string(id);
  return out;
}

}  // namespace inkway
