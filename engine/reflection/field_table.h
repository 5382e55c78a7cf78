#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class ReadContext;
class WriteContext;

// How one field is read from and written to JSON. `read` with a null target only checks the
// value; targets and sources are the owning object (a component of the type, or a record).
struct FieldInfo {
  std::string name;
  std::function<void(const nlohmann::json&, void* target, ReadContext&)> read;
  std::function<nlohmann::json(const void* source, WriteContext&)> write;
};

// The fields of a component type or of a record, in registration order.
class FieldTable {
 public:
  // False (and nothing added) when the name is taken.
  bool Add(FieldInfo field);
  const FieldInfo* Find(std::string_view name) const;
  FieldInfo* last() { return fields_.empty() ? nullptr : &fields_.back(); }
  const std::vector<FieldInfo>& fields() const { return fields_; }

 private:
  std::vector<FieldInfo> fields_;
};

// Reads every key of a JSON object through the table; a key it does not know is an error
// unless listed in `reserved`. `owner` names the type in messages. `on_field`, when set, is
// told each known field and its value after the read (so a caller can keep the pairing).
using FieldVisitor = std::function<void(const FieldInfo&, const nlohmann::json&)>;
void ReadFields(const FieldTable& table, std::string_view owner, const nlohmann::json& object,
                void* target, ReadContext& ctx, std::span<const std::string_view> reserved = {},
                const FieldVisitor& on_field = {});
nlohmann::json WriteFields(const FieldTable& table, const void* source, WriteContext& ctx);

}  // namespace engine
