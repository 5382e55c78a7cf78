#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

// Data assets parsed once for the games of one process (the headless plays of a level check
// all read the same catalogue): text that is byte for byte what was parsed before under the
// same source gives the same immutable value again without parsing. A value may be checked
// against another one this cache holds (a reward table against its catalogue); it is then kept
// per that value, which stays alive with it, so a new catalogue never meets an old check.
// A failed parse (null) is not kept: it logs again. Thread-safe.
class ParsedTextCache {
 public:
  ParsedTextCache() = default;
  ParsedTextCache(const ParsedTextCache&) = delete;
  ParsedTextCache& operator=(const ParsedTextCache&) = delete;

  // The value parsed before from `text` under `source` (checked against `basis`), else what
  // `parse` gives now. A `basis` this cache does not hold cannot be followed: then the value
  // is parsed and not kept.
  template <class T>
  std::shared_ptr<const T> Get(const std::string& source, std::string_view text,
                               const std::function<std::shared_ptr<const T>()>& parse,
                               const void* basis = nullptr) {
    const Key key{std::type_index(typeid(T)), source};
    std::shared_ptr<const void> held_basis;
    {
      std::lock_guard lock(mutex_);
      if (auto it = entries_.find(key);
          it != entries_.end() && it->second.text == text && it->second.basis.get() == basis) {
        return std::static_pointer_cast<const T>(it->second.value);
      }
      held_basis = Holding(basis);
    }
    // Parsed outside the lock: two games reading the same new text both parse it, once.
    std::shared_ptr<const T> value = parse();
    if (value != nullptr && (basis == nullptr || held_basis != nullptr)) {
      std::lock_guard lock(mutex_);
      entries_[key] = Entry{std::string(text), std::move(held_basis), value};
    }
    return value;
  }

  std::size_t size() const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  struct Entry {
    std::string text;
    std::shared_ptr<const void> basis;
    std::shared_ptr<const void> value;
  };

  // The kept value at `value`, or null when none of the entries holds it.
  std::shared_ptr<const void> Holding(const void* value) const;

  mutable std::mutex mutex_;
  std::map<Key, Entry> entries_;
};

}  // namespace engine
