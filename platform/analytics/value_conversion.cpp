/*
 * Converts a RemoteValue from the type it holds to the type a caller asks for, giving nullopt
 * where no sensible reading exists. Each converter tests the held alternatives in turn and treats
 * text last, so the final std::get cannot throw for a value that holds one of its four types.
 * Texts are trimmed first, and numeric ones share one parser that insists on using up the whole
 * text.
 */
#include "platform/analytics/value_conversion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace platform {
namespace {

// The casts matter because std::isspace is undefined for a negative char, which bytes above 127
// can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The number must fill the trimmed text: " +42 " gives 42, while "12abc" stops at the a and gives
// nullopt. As an integer "1.5" fails too, and so does a number too large for T.
template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but not a leading plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T out{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::int64_t> RoundHalfToEven(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double rounded = std::round(value);  // halves away from zero
  // An exact half is halved, rounded and doubled, which lands on the even neighbour: 2.5 becomes
  // 1.25, then 1, then 2, where std::round alone gives 3.
  if (std::fabs(value - std::trunc(value)) == 0.5) rounded = 2.0 * std::round(value / 2.0);
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // Checked before the cast, since casting an out-of-range double is undefined. The lower bound
  // itself is allowed because -2^63 fits.
  if (rounded >= kLimit || rounded < -kLimit) return std::nullopt;
  return static_cast<std::int64_t>(rounded);
}

std::optional<bool> ConvertToBool(const RemoteValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i != 0;
  if (const double* d = std::get_if<double>(&value)) {
    // NaN compares unequal to zero, so without this test it would read as true.
    if (std::isnan(*d)) return std::nullopt;
    return *d != 0.0;
  }
  const std::string_view text = Trim(std::get<std::string>(value));
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

std::optional<std::int64_t> ConvertToLong(const RemoteValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const double* d = std::get_if<double>(&value)) return RoundHalfToEven(*d);
  return ParseWhole<std::int64_t>(std::get<std::string>(value));
}

std::optional<double> ConvertToDouble(const RemoteValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? 1.0 : 0.0;
  if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
  if (const double* d = std::get_if<double>(&value)) return *d;
  return ParseWhole<double>(std::get<std::string>(value));
}

std::optional<std::string> ConvertToString(const RemoteValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  return std::nullopt;
}

const char* RemoteValueKindName(const RemoteValue& value) {
  // The indexes follow the order of alternatives in RemoteValue; reordering that variant means
  // changing these cases as well.
  switch (value.index()) {
    case 0:
      return "bool";
    case 1:
      return "long";
    case 2:
      return "double";
    default:
      return "string";
  }
}

}  // namespace platform
