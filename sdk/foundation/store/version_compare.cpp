/*
 * Splits both texts into digit runs and compares them pairwise; the first difference decides.
 * Numbers are never converted to integers, so long components cannot overflow.
 */
#include "sdk/foundation/store/version_compare.h"

#include <algorithm>
#include <vector>

namespace VelmorFoundation {
namespace {

// Components without leading zeros, so any length compares by size then by digits.
std::optional<std::vector<std::string_view>> Split(std::string_view text) {
  // The parts are views into the caller's text and are valid only as long as it is.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    // Rejects an empty text as well as "1..2", ".1" and "1.", whose last part starts past the
    // final dot.
    if (part.empty()) return std::nullopt;
    for (char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    while (part.size() > 1 && part.front() == '0') part.remove_prefix(1);
    parts.push_back(part);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

int CompareNumbers(std::string_view a, std::string_view b) {
  // With leading zeros gone, more digits means a larger number: "10" beats "9", although plain
  // text order would put it first.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

std::optional<int> CompareVersions(std::string_view a, std::string_view b) {
  const auto pa = Split(a);
  const auto pb = Split(b);
  if (!pa || !pb) return std::nullopt;
  const std::size_t n = std::max(pa->size(), pb->size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view x = i < pa->size() ? (*pa)[i] : std::string_view("0");
    const std::string_view y = i < pb->size() ? (*pb)[i] : std::string_view("0");
    if (const int c = CompareNumbers(x, y); c != 0) return c;
  }
  return 0;
}

}  // namespace VelmorFoundation
