/*
 * Tests what a type registry accepts and what it turns down, for component types and for layer
 * names. Refusals are checked by the returned value, then by lookups showing what the registry
 * holds afterwards.
 */
#include "engine/reflection/type_registry.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/reflection/reflection_test_types.h"

namespace engine::asset_test {
namespace {

struct Reserved : Component {
  bool enabled_flag = false;
  float type_value = 0.f;
  static void Reflect(TypeBuilder<Reserved>& t) {
    t.Field("enabled", &Reserved::enabled_flag).Field("kind", &Reserved::type_value);
  }
};

TEST(TypeRegistry, RegistersEachTypeOnceAndRefusesReservedFieldNames) {
  TypeRegistry types;
  LogCapture log;
  EXPECT_TRUE(types.Register<Probe>("Probe"));
  EXPECT_FALSE(types.Register<Probe>("Probe2"));  // same type, second name
  EXPECT_FALSE(types.Register<Helper>("Probe"));  // same name, other type
  EXPECT_FALSE(types.Register<Helper>("Bad#Name"));
  EXPECT_TRUE(types.Register<Reserved>("Reserved"));
  // Three errors come from the refused registrations above, the fourth from Reserved: its field
  // "enabled" is refused while the type itself is registered.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 4);

  const ComponentType* probe = types.Find("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(types.Find(std::type_index(typeid(Probe))), probe);
  EXPECT_NE(probe->fields().Find("wheels"), nullptr);
  EXPECT_NE(probe->FindMethod("Say"), nullptr);
  EXPECT_EQ(probe->FindMethod("Say")->arg, MethodArgKind::String);
  EXPECT_NE(types.FindRecord(std::type_index(typeid(Wheel))), nullptr);  // found through the list
  const ComponentType* reserved = types.Find("Reserved");
  EXPECT_EQ(reserved->fields().Find("enabled"), nullptr);
  EXPECT_NE(reserved->fields().Find("kind"), nullptr);
}

TEST(TypeRegistry, LayerNamesAreUniqueAndInRange) {
  TypeRegistry types;
  // Layer 0 has its name in a fresh registry, before any SetLayerName call.
  EXPECT_EQ(types.LayerByName("Default"), 0);
  EXPECT_TRUE(types.SetLayerName(8, "Car"));
  EXPECT_EQ(types.LayerByName("Car"), 8);
  EXPECT_EQ(types.LayerName(8), "Car");
  EXPECT_FALSE(types.SetLayerName(9, "Car"));
  // A refused call must leave no trace: 32 is out of range, so "Far" is not found afterwards.
  EXPECT_FALSE(types.SetLayerName(32, "Far"));
  EXPECT_EQ(types.LayerByName("Far"), std::nullopt);
  EXPECT_EQ(types.LayerName(40), "");
}

}  // namespace
}  // namespace engine::asset_test
