// The quick reader for well-formed JSON against the library's own: whatever it takes, the
// library takes too and reads to the very same document (value types and double bits alike);
// whatever the library refuses, it refuses.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/prefab/strict_json.h"

namespace {

using nlohmann::json;

bool Same(const json& a, const json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key() || !Same(*ia, *ib)) return false;
    }
    return true;
  }
  if (a.is_array()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Same(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_number_float()) {
    return std::bit_cast<std::uint64_t>(a.get<double>()) ==
           std::bit_cast<std::uint64_t>(b.get<double>());
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto quick = engine::ParseWellFormedJson(text, 64);
  const json library = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (library.is_discarded()) {
    if (quick) __builtin_trap();
    return 0;
  }
  if (quick && !Same(*quick, library)) __builtin_trap();
  return 0;
}
