#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The platform's persistent key-value store of 32-bit ints, floats and strings.
//
// Every key holds one value of one kind. Reading a key with a getter of another kind (GetFloat
// on a key set with SetInt) returns the caller's default and logs nothing, so a game can probe
// keys freely. Setting a key with another kind replaces the value and its kind.
// A NaN float is refused with a warning and the key keeps its previous value: it cannot be
// stored and would read back as something else.
//
// Implementations are safe to call from any thread (SDK callbacks write from their own threads).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t default_value = 0) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float default_value = 0.f) const = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key,
                                std::string_view default_value = "") const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes are durable when the setter returns, so there is nothing to flush. A store that keeps
  // a file tries again here to write any change an earlier write failed to store.
  virtual void Save() = 0;
};

}  // namespace engine
