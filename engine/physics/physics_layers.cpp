/*
 * Keeps collisions between layers as a symmetric bit table, one 32-bit row per layer, beside one
 * name per layer. Names turn into indices by a linear scan, and masks are built from those
 * indices. Changing the table does not touch live contacts: the caller refilters the affected
 * fixtures, as PhysicsWorld::SetLayerCollision does.
 */
#include "engine/physics/physics_layers.h"

#include "engine/core/log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  matrix_.fill(kAllLayers);
  names_[0] = "Default";
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (!Valid(layer)) {
    Log::Error("Layer index " + std::to_string(layer) + " is outside 0..31; name '" + name +
               "' ignored");
    return false;
  }
  names_[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  static const std::string kNone;
  return Valid(layer) ? names_[static_cast<std::size_t>(layer)] : kNone;
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first
  // unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("Layer mask: no layer named '" + std::string(name) + "'");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

void PhysicsLayers::SetLayerCollision(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) {
    Log::Error("Layer collision: index outside 0..31 (" + std::to_string(a) + ", " +
               std::to_string(b) + ")");
    return;
  }
  auto& row_a = matrix_[static_cast<std::size_t>(a)];
  auto& row_b = matrix_[static_cast<std::size_t>(b)];
  if (collide) {
    // Both halves are written so that a read needs one row: for the pair (2, 5), bit 5 of row 2
    // and bit 2 of row 5.
    row_a |= 1u << b;
    row_b |= 1u << a;
  } else {
    row_a &= ~(1u << b);
    row_b &= ~(1u << a);
  }
}

bool PhysicsLayers::GetLayerCollision(int a, int b) const {
  if (!Valid(a) || !Valid(b)) return false;
  return (matrix_[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) const {
  return Valid(layer) ? matrix_[static_cast<std::size_t>(layer)] : 0u;
}

}  // namespace engine
