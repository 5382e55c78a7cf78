/*
 * Converts a layer mask between its bits and JSON, going through the type registry for layer
 * names. Reading takes an integer or a list of names, and writing prefers names but falls back to
 * the plain integer.
 */
#include "game/world/layer_mask.h"

#include <string>

#include "engine/reflection/type_registry.h"

namespace engine {

void FieldCodec<inkway::LayerMask>::Read(const nlohmann::json& j, inkway::LayerMask& out,
                                         ReadContext& ctx) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    long long v = 0;
    // A number that ReadInteger turns down leaves the mask as it was.
    if (codec::ReadInteger(j, 0, 0xffffffffll, &v, ctx)) out.value = static_cast<std::uint32_t>(v);
    return;
  }
  if (!j.is_array()) return ctx.TypeMismatch("a list of layer names", j);
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < j.size(); ++i) {
    auto scope = ctx.At(i);
    if (!j[i].is_string()) {
      ctx.TypeMismatch("a layer name", j[i]);
      continue;
    }
    const std::string name = j[i].get<std::string>();
    const auto layer = ctx.registry().LayerByName(name);
    if (!layer) {
      ctx.Error("unknown layer '" + name + "'");
      continue;
    }
    // A layer numbered 8 sets bit 8, which is 256. Bad entries were reported and skipped above, so
    // the valid names still count.
    mask |= 1u << *layer;
  }
  out.value = mask;
}

nlohmann::json FieldCodec<inkway::LayerMask>::Write(const inkway::LayerMask& v, WriteContext& ctx) {
  nlohmann::json names = nlohmann::json::array();
  for (int layer = 0; layer < TypeRegistry::kLayerCount; ++layer) {
    if ((v.value & (1u << layer)) == 0) continue;
    const std::string& name = ctx.registry().LayerName(layer);
    if (name.empty()) return v.value;  // an unnamed layer only survives as a number
    names.push_back(name);
  }
  return names;
}

}  // namespace engine
