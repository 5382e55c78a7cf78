#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/reflection/field_codec.h"

namespace inkway {

// A set of physics layers as a bit mask. Prefabs write it as a list of layer names
// (["NoDraw"]) so content never depends on layer numbers; a plain integer mask is read too.
struct LayerMask {
  std::uint32_t value = 0;
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

}  // namespace inkway

template <>
struct engine::FieldCodec<inkway::LayerMask> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, inkway::LayerMask& out, ReadContext& ctx);
  static nlohmann::json Write(const inkway::LayerMask& v, WriteContext& ctx);
};
