/*
 * Reads JSON text in one forward pass straight into a json document, or answers nothing. Value
 * looks at the next byte and hands over to Object, Array, String, Word or Number, which share the
 * cursor at_ and move it past what they accept. Object and Array call Value again one level
 * deeper, with max_depth_ bounding the recursion. The first false travels up through all callers
 * to ParseWellFormedJson, which drops the partial document.
 */
#include "engine/prefab/strict_json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {
namespace {

using nlohmann::json;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Printable ASCII that stands for itself inside a string.
bool IsPlainStringByte(char c) {
  // Where char is signed, bytes from 0x80 up are negative, so the range test is made on the
  // unsigned value.
  const auto u = static_cast<unsigned char>(c);
  return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes one code point in one to four bytes, six bits per continuation byte. 0x20AC takes the
// three-byte branch and gives E2 82 AC. The callers pass no surrogates.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Recursive descent over RFC 8259 JSON. Every function answers false at the first byte it does
// not take; the document is then left half built and thrown away.
class WellFormedReader {
 public:
  WellFormedReader(std::string_view text, int max_depth)
      : at_(text.data()), end_(text.data() + text.size()), max_depth_(max_depth) {}

  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Anything but whitespace after the value refuses the text, so \"1 2\" fails here.
    return at_ == end_;
  }

 private:
  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool Value(json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"':
        out = json(json::value_t::string);
        // The string is filled in place inside the json value, which saves a temporary and a move.
        return String(*out.get_ptr<json::string_t*>());
      case 't':
        out = true;
        return Word("true");
      case 'f':
        out = false;
        return Word("false");
      case 'n':
        out = nullptr;
        return Word("null");
      default:
        // Bytes that can't start a value land here too, and Number refuses them because it finds
        // no digit.
        return Number(out);
    }
  }

  // Depth counts arrays and objects as the nesting check before the library's reader does.
  bool Object(json& out, int depth) {
    // The outermost container has depth 1: with max_depth 1, [1] is accepted and [[1]] is refused.
    if (depth > max_depth_) return false;
    ++at_;
    out = json(json::value_t::object);
    json::object_t& members = *out.get_ptr<json::object_t*>();
    SkipSpace();
    if (Take('}')) return true;
    std::string key;
    for (;;) {
      // Also reached after a comma, so a trailing comma as in {\"a\":1,} fails for want of a
      // quote.
      if (at_ == end_ || *at_ != '"') return false;
      // The key was moved from in the previous round and its content is unspecified until cleared.
      key.clear();
      if (!String(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      // A repeated key takes the later value, as the library's document does.
      if (!Value(members[std::move(key)], depth)) return false;
      SkipSpace();
      if (Take('}')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  bool Array(json& out, int depth) {
    if (depth > max_depth_) return false;
    ++at_;
    out = json(json::value_t::array);
    json::array_t& items = *out.get_ptr<json::array_t*>();
    SkipSpace();
    if (Take(']')) return true;
    for (;;) {
      items.emplace_back();
      // The reference from back() stays valid because nested values grow their own arrays, not
      // this one. After a trailing comma Value meets ']' and fails.
      if (!Value(items.back(), depth)) return false;
      SkipSpace();
      if (Take(']')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  bool Word(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size()) return false;
    if (std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // At the opening quote.
  bool String(std::string& out) {
    ++at_;
    for (;;) {
      // Plain bytes are gathered into a run and appended at once; only quotes, escapes, control
      // bytes and non-ASCII bytes leave the inner loop.
      const char* run = at_;
      while (at_ != end_ && IsPlainStringByte(*at_)) ++at_;
      out.append(run, at_);
      if (at_ == end_) return false;
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\') {
        if (!Escape(out)) return false;
      } else if (c < 0x20 || !Utf8Sequence(out)) {
        return false;  // control characters must be escaped
      }
    }
  }

  // Starts at the backslash and consumes the whole escape, including both halves of a surrogate
  // pair.
  bool Escape(std::string& out) {
    ++at_;
    if (at_ == end_) return false;
    switch (*at_++) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    std::uint32_t code = 0;
    if (!Hex4(&code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (!Take('\\') || !Take('u') || !Hex4(&low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return false;
      // Each half carries ten bits. For D83D DE00, 0x3D << 10 is 0xF400, plus 0x200 is 0xF600,
      // plus 0x10000 gives U+1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  bool Hex4(std::uint32_t* code) {
    // Checking the length once up front lets the loop read four bytes without testing for the end.
    if (end_ - at_ < 4) return false;
    *code = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigit(*at_++);
      if (digit < 0) return false;
      *code = (*code << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
  // nothing above U+10FFFF), copied as it stands.
  bool Utf8Sequence(std::string& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(at_);
    const auto left = static_cast<std::size_t>(end_ - at_);
    // Tests the index before the byte, so a sequence cut off by the end of the text fails without
    // reading past it.
    const auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
      return i < left && s[i] >= lo && s[i] <= hi;
    };
    const unsigned lead = s[0];
    std::size_t length = 0;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = in(1, 0x80, 0xBF) ? 2 : 0;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      // After E0 a second byte below A0 would be overlong; after ED one above 9F would encode a
      // surrogate.
      const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = lead == 0xED ? 0x9F : 0xBF;
      length = in(1, lo, hi) && in(2, 0x80, 0xBF) ? 3 : 0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      // After F0 a second byte below 90 would be overlong; after F4 one above 8F would exceed
      // U+10FFFF.
      const unsigned lo = lead == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = lead == 0xF4 ? 0x8F : 0xBF;
      length = in(1, lo, hi) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    }
    if (length == 0) return false;
    out.append(at_, length);
    at_ += length;
    return true;
  }

  bool Digits() {
    if (at_ == end_ || !IsDigit(*at_)) return false;
    while (at_ != end_ && IsDigit(*at_)) ++at_;
    return true;
  }

  bool Number(json& out) {
    const char* start = at_;
    const bool negative = Take('-');
    // After a leading 0 no further digit is taken, so \"01\" leaves the 1 behind and the caller
    // refuses it.
    if (Take('0')) {
      // no leading zeros
    } else if (!Digits()) {
      return false;
    }
    bool integral = true;
    if (Take('.')) {
      integral = false;
      if (!Digits()) return false;
    }
    if (Take('e') || Take('E')) {
      integral = false;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    // Integers that fit 64 bits keep their sign's type; the rest are doubles, as the library
    // reads them (and by the same routine, so every double has the same bits).
    if (integral) {
      if (negative) {
        std::int64_t value = 0;
        // from_chars reports a value out of range, and control then falls through to the double.
        // 18446744073709551615 stays unsigned, while 18446744073709551616 becomes a double.
        if (std::from_chars(start, at_, value).ec == std::errc()) {
          out = value;
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(start, at_, value).ec == std::errc()) {
          out = value;
          return true;
        }
      }
    }
    // The text view need not end in NUL, which strtod requires, so the token is copied; the member
    // buffer is reused between numbers.
    number_.assign(start, at_);
    char* stop = nullptr;
    const double value = std::strtod(number_.c_str(), &stop);
    // A locale whose decimal point is not '.' stops strtod early: the library handles that.
    if (stop != number_.c_str() + number_.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  const char* at_;
  const char* end_;
  int max_depth_;
  std::string number_;  // a double's text, NUL-terminated for strtod
};

}  // namespace

std::optional<nlohmann::json> ParseWellFormedJson(std::string_view text, int max_depth) {
  // in_place creates a null document to fill; without it the optional would be empty and *doc
  // invalid.
  std::optional<json> doc(std::in_place);
  if (!WellFormedReader(text, max_depth).Document(*doc)) doc.reset();
  return doc;
}

}  // namespace engine
