#pragma once

#include <concepts>
#include <limits>
#include <utility>

namespace engine {

// Arithmetic on numbers read from stores or remote values, which may hold anything: the result
// sticks at the type's limit instead of overflowing (undefined for signed types).
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
  T out{};
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
  T out{};
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// `value` clamped into To's range, for narrowing a wide result of such arithmetic.
template <std::integral To, std::integral From>
constexpr To SaturatingCast(From value) {
  if (std::cmp_less(value, std::numeric_limits<To>::min())) return std::numeric_limits<To>::min();
  if (std::cmp_greater(value, std::numeric_limits<To>::max()))
    return std::numeric_limits<To>::max();
  return static_cast<To>(value);
}

}  // namespace engine
