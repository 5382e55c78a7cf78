#pragma once

#include <string_view>

namespace engine {

// One entry of an enum's name table. An enum becomes a field kind once its namespace offers
//   std::span<const engine::EnumEntry<E>> EnumNames(E);
// (found by argument-dependent lookup); prefabs then name its values.
template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

}  // namespace engine
