#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named object layers and which pairs of them collide. A scene object's layer
// (GameObject::layer) picks its row; masks are bit sets of layer indices.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  // Layer 0 is "Default"; every pair collides until told otherwise.
  PhysicsLayers();

  // Returns false (and logs) for an index outside 0..31.
  bool SetLayerName(int layer, std::string name);
  const std::string& LayerToName(int layer) const;
  // -1 when no layer has this name.
  int NameToLayer(std::string_view name) const;
  // Mask of the named layers; unknown names are logged and left out.
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;
  // Layers that `layer` collides with.
  std::uint32_t CollisionMask(int layer) const;

  static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  std::array<std::string, kCount> names_;
  std::array<std::uint32_t, kCount> matrix_;
};

}  // namespace engine
