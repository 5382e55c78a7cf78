/*
 * Sample records and components with which tests exercise reflection. Static Reflect functions
 * hand field and method names with member pointers to a builder, and RegisterTestTypes enters the
 * two components into a registry. Probe's Awake copies some field values as they stand at that
 * moment, while the bindable methods log their calls through Note, so a test can tell both what
 * was loaded and what was called.
 */
#pragma once

// Component types the asset tests load: one field of every kind, plus bindable methods that
// write to a journal the test hands them.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflection/type_registry.h"

namespace engine::asset_test {

enum class Mode { Idle, Drive, Crash };
inline constexpr EnumEntry<Mode> kModeNames[] = {
    {Mode::Idle, "Idle"}, {Mode::Drive, "Drive"}, {Mode::Crash, "Crash"}};
// The argument only selects the overload by its type; its value is never read. The span points at
// a constant with static storage, so it can be kept.
inline std::span<const EnumEntry<Mode>> EnumNames(Mode) {
  return kModeNames;
}

struct Wheel {
  float radius = 0.5f;
  Vec2 offset;
  std::string name;

  static void Reflect(RecordBuilder<Wheel>& r) {
    r.Field("radius", &Wheel::radius).Field("offset", &Wheel::offset).Field("name", &Wheel::name);
  }
  friend bool operator==(const Wheel&, const Wheel&) = default;
};

class Journaled : public Component {
 public:
  // Not owned: the vector has to outlive any call that logs. While it is null, Note does nothing
  // and the methods can still be called.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Note(const std::string& what) {
    // Add(3) on a Helper whose object is named Box logs "Add 3@Box".
    if (journal != nullptr) journal->push_back(what + "@" + gameObject().name());
  }
};

class Helper : public Journaled {
 public:
  int total = 0;
  void Add(int n) {
    total += n;
    Note("Add " + std::to_string(n));
  }
  void Ping() { Note("Helper.Ping"); }

  static void Reflect(TypeBuilder<Helper>& t) {
    t.Field("total", &Helper::total).Method("Add", &Helper::Add).Method("Ping", &Helper::Ping);
  }
};

class Probe : public Journaled {
 public:
  int count = 0;
  float speed = 0.f;
  bool flag = false;
  std::string label;
  Mode mode = Mode::Idle;
  Vec2 offset;
  Vec3 anchor;
  Color tint;
  Color shade;
  Ref<GameObject> target;
  Ref<Probe> partner;
  Ref<Component> anything;
  AssetRef sprite;
  std::vector<int> numbers;
  std::vector<Mode> modes;
  Wheel spare;
  std::vector<Wheel> wheels;
  std::map<std::string, float> weights;
  std::map<std::string, std::vector<Wheel>> groups;
  BoundEvent onHit;

  // What Awake saw.
  bool awoke = false;
  // Zero here could also be a loaded count of zero; awoke tells that apart from Awake not having
  // run.
  int count_at_awake = 0;
  std::string target_at_awake;
  Probe* partner_at_awake = nullptr;

  void Awake() override {
    awoke = true;
    count_at_awake = count;
    target_at_awake = target ? target->name() : "";
    partner_at_awake = partner.get();
  }

  void Ping() { Note("Probe.Ping"); }
  void Say(const std::string& text) { Note("Say " + text); }
  // std::to_string prints a float with six decimals, so for Scale(1.5f) the entry starts with
  // "Scale 1.500000".
  void Scale(float f) { Note("Scale " + std::to_string(f)); }

  // The journal and the values Awake records are not listed, so they are plain C++ members to the
  // registry's users.
  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("offset", &Probe::offset)
        .Field("anchor", &Probe::anchor)
        .Field("tint", &Probe::tint)
        .Field("shade", &Probe::shade)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("anything", &Probe::anything)
        .Field("sprite", &Probe::sprite)
        .Field("numbers", &Probe::numbers)
        .Field("modes", &Probe::modes)
        .Field("spare", &Probe::spare)
        .Field("wheels", &Probe::wheels)
        .Field("weights", &Probe::weights)
        .Field("groups", &Probe::groups)
        .Field("onHit", &Probe::onHit)
        .Method("Ping", &Probe::Ping)
        .Method("Say", &Probe::Say)
        .Method("Scale", &Probe::Scale);
  }
};

inline void RegisterTestTypes(TypeRegistry& types) {
  types.Register<Probe>("Probe");
  types.Register<Helper>("Helper");
}

inline std::size_t CountObjects(const GameObject& o) {
  // Counts the object itself, then its whole subtree: a root with two childless children gives 3.
  std::size_t n = 1;
  for (const auto& child : o.children()) n += CountObjects(*child);
  return n;
}

inline std::string FixturePath(const std::string& name) {
  return std::string(INKWAY_SOURCE_DIR) + "/tests/engine/prefab/fixtures/" + name;
}

}  // namespace engine::asset_test
