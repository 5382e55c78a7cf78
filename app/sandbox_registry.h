#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace inkway {

// Named sandbox scenarios (--sandbox NAME): small set-ups that build one situation for manual
// checks and screenshots. The app owns one registry and fills it at start-up.
class SandboxRegistry {
 public:
  using Builder = std::function<void(engine::Engine&)>;
  struct Entry {
    std::string name;
    std::string description;
    Builder builder;
  };

  // False (with an error line) for an empty name, the reserved name "list", a name already
  // taken, or an empty builder.
  bool RegisterSandbox(std::string name, std::string description, Builder builder);

  const Entry* Find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }  // sorted by name
  // What --sandbox list prints: "name  description" lines, or a note that there are none.
  std::string Listing() const;

 private:
  std::vector<Entry> entries_;
};

// Registers the scenarios that ship with the app.
void RegisterBuiltinSandboxes(SandboxRegistry& registry);
// The ad sandboxes (app/sandbox_ads.cpp).
void RegisterAdSandboxes(SandboxRegistry& registry);

}  // namespace inkway
