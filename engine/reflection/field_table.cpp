/*
 * Keeps named fields in order and drives them in both directions. ReadFields walks the keys of the
 * JSON, so absent fields are left alone and unknown keys are noticed; WriteFields walks the table,
 * so each field is written.
 */
#include "engine/reflection/field_table.h"

#include <algorithm>

#include "engine/reflection/read_context.h"

namespace engine {

bool FieldTable::Add(FieldInfo field) {
  if (Find(field.name) != nullptr) return false;
  fields_.push_back(std::move(field));
  return true;
}

// The pointer is good until the next Add, which may move the vector's storage.
const FieldInfo* FieldTable::Find(std::string_view name) const {
  for (const FieldInfo& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void ReadFields(const FieldTable& table, std::string_view owner, const nlohmann::json& object,
                void* target, ReadContext& ctx, std::span<const std::string_view> reserved,
                const FieldVisitor& on_field) {
  if (!object.is_object()) {
    ctx.TypeMismatch("an object", object);
    return;
  }
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    auto scope = ctx.At(key);
    const FieldInfo* field = table.Find(key);
    if (field == nullptr) {
      ctx.Error("unknown field '" + key + "' of " + std::string(owner));
      continue;
    }
    field->read(it.value(), target, ctx);
    // Called even when the read reported an error, since `read` returns no result.
    if (on_field) on_field(*field, it.value());
  }
}

nlohmann::json WriteFields(const FieldTable& table, const void* source, WriteContext& ctx) {
  nlohmann::json out = nlohmann::json::object();
  for (const FieldInfo& f : table.fields()) out[f.name] = f.write(source, ctx);
  return out;
}

}  // namespace engine
