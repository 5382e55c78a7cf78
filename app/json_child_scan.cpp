#include "app/json_child_scan.h"

#include <cstring>

namespace inkway {
namespace {

// A cursor over JSON text that steps over whole values. Any failure leaves `ok` false.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool ok() const { return ok_; }
  std::size_t pos() const { return pos_; }

  void SkipSpace() {
    while (pos_ < text_.size() && std::strchr(" \t\r\n", text_[pos_]) != nullptr) ++pos_;
  }
  // Consumes `c` after optional space.
  bool Take(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Peek(char c) {
    SkipSpace();
    return pos_ < text_.size() && text_[pos_] == c;
  }
  // A string's raw contents (escapes left as written).
  std::string_view String() {
    if (!Take('"')) return Fail();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2u : 1u;
    if (pos_ >= text_.size()) return Fail();
    return text_.substr(start, pos_++ - start);
  }
  // Steps over one value of any kind; nesting is counted, strings are stepped over whole.
  void SkipValue() {
    SkipSpace();
    if (pos_ >= text_.size()) {
      Fail();
      return;
    }
    const char c = text_[pos_];
    if (c == '"') {
      String();
      return;
    }
    if (c != '{' && c != '[') {
      while (pos_ < text_.size() && std::strchr(",}] \t\r\n", text_[pos_]) == nullptr) ++pos_;
      return;
    }
    int depth = 0;
    while (pos_ < text_.size()) {
      const char d = text_[pos_];
      if (d == '"') {
        String();
        if (!ok_) return;
        continue;
      }
      ++pos_;
      if (d == '{' || d == '[') ++depth;
      if ((d == '}' || d == ']') && --depth == 0) return;
    }
    Fail();
  }

 private:
  std::string_view Fail() {
    ok_ = false;
    pos_ = text_.size();
    return {};
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Whether the object starting at the cursor has "name": `name`; the cursor ends after it.
bool ObjectNamed(Scanner& s, std::string_view name) {
  bool named = false;
  if (!s.Take('{')) return false;
  if (s.Take('}')) return false;
  do {
    const std::string_view key = s.String();
    if (!s.Take(':')) return false;
    if (key == "name" && s.Peek('"')) {
      named = s.String() == name;
    } else {
      s.SkipValue();
    }
  } while (s.ok() && s.Take(','));
  return s.Take('}') && named;
}

}  // namespace

std::optional<std::string_view> FindNamedChild(std::string_view json, std::string_view name) {
  Scanner s(json);
  if (!s.Take('{') || s.Take('}')) return std::nullopt;
  do {
    const std::string_view key = s.String();
    if (!s.Take(':')) return std::nullopt;
    if (key != "children" || !s.Peek('[')) {
      s.SkipValue();
      continue;
    }
    s.Take('[');
    if (s.Take(']')) continue;
    do {
      s.SkipSpace();
      const std::size_t start = s.pos();
      if (!s.Peek('{')) {
        s.SkipValue();
        continue;
      }
      if (ObjectNamed(s, name)) return json.substr(start, s.pos() - start);
    } while (s.ok() && s.Take(','));
    if (!s.Take(']')) return std::nullopt;
  } while (s.ok() && s.Take(','));
  return std::nullopt;
}

}  // namespace inkway
