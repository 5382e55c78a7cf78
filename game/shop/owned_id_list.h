#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inkway {

// The stored form of owned shop items: decimal ids joined by "+" in the order they were
// obtained ("0+3+1"). Duplicates are allowed; readers treat the list as a set.
class OwnedIdList {
 public:
  static constexpr char kSeparator = '+';

  // One id written the way the list stores it: decimal, optional '-', no spaces, 32-bit.
  static std::optional<std::int32_t> ParseId(std::string_view text);

  // The ids in stored order. Empty pieces are dropped; a piece that is not an id is skipped
  // with one warning naming `key`, so every id that still reads is kept.
  static std::vector<std::int32_t> Parse(std::string_view stored, std::string_view key);

  // `stored` with `id` appended.
  static std::string Append(std::string_view stored, std::int32_t id);
};

}  // namespace inkway
