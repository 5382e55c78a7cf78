#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

class ComponentType;
struct FieldInfo;

// One field value of a component, matched to the field that reads it. The value lives in its
// component's `data`.
struct PrefabField {
  const FieldInfo* info = nullptr;
  const nlohmann::json* value = nullptr;
};

// A component as a prefab describes it: its registered type and its field values (already
// checked against the type's field table).
struct PrefabComponent {
  PrefabComponent() = default;
  // Moving keeps `fields` pointing into `data` (a JSON object's members stay where they are);
  // a copy would point into the original, so there is none.
  PrefabComponent(PrefabComponent&&) = default;
  PrefabComponent& operator=(PrefabComponent&&) = default;
  PrefabComponent(const PrefabComponent&) = delete;
  PrefabComponent& operator=(const PrefabComponent&) = delete;

  const ComponentType* type = nullptr;
  bool enabled = true;
  nlohmann::json data;    // the component's JSON object, "type" included
  std::string json_path;  // where it sits in the file, for messages
  // The fields of `data` in the order they apply (key order), each with its reader: every
  // instance sets them without looking a name up again.
  std::vector<PrefabField> fields;
};

struct PrefabNode {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position;
  float rotation = 0.f;  // degrees, counter-clockwise
  Vec3 scale{1.f, 1.f, 1.f};
  std::vector<PrefabComponent> components;
  int parent = -1;  // index in the asset's node list; -1 for the root
  std::vector<std::size_t> children;
  std::string json_path;
};

// A parsed and fully validated prefab: it can be instantiated any number of times and never
// fails to. Nodes are in depth-first order; nodes()[0] is the root.
class PrefabAsset {
 public:
  explicit PrefabAsset(std::string source) : source_(std::move(source)) {}

  const std::string& source() const { return source_; }  // the file it came from
  const std::vector<PrefabNode>& nodes() const { return nodes_; }
  const PrefabNode& root() const { return nodes_.front(); }

  // The node a reference path names: "Cars/Car 1" from the root, or "Root/Cars/Car 1" starting
  // with the root's own name; the root's name alone is the root.
  std::optional<std::size_t> FindNode(std::string_view path) const;

 private:
  friend class PrefabLoader;
  std::string source_;
  std::vector<PrefabNode> nodes_;
};

}  // namespace engine
