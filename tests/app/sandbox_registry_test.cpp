/*
 * Checks that SandboxRegistry finds scenarios by name, lists them as text and refuses entries it
 * can't serve. A registered builder is kept and runs only when a caller invokes it on an engine.
 */
#include "app/sandbox_registry.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace inkway {
namespace {

TEST(SandboxRegistry, ListsNoneUntilScenariosAreRegistered) {
  SandboxRegistry registry;
  EXPECT_EQ(registry.Find("anything"), nullptr);
  EXPECT_EQ(registry.Listing(), "No sandbox scenarios are registered.\n");
}

TEST(SandboxRegistry, FindsAndListsScenariosByName) {
  SandboxRegistry registry;
  int built = 0;
  ASSERT_TRUE(
      registry.RegisterSandbox("ramp", "A car on a ramp", [&](engine::Engine&) { ++built; }));
  ASSERT_TRUE(registry.RegisterSandbox("bridge", "A gap to draw over", [](engine::Engine&) {}));
  // Sorted by name, not by order of registration, with names padded to the longest: "ramp" gets
  // two extra spaces to match "bridge".
  EXPECT_EQ(registry.Listing(),
            "bridge  A gap to draw over\n"
            "ramp    A car on a ramp\n");
  const auto* ramp = registry.Find("ramp");
  ASSERT_NE(ramp, nullptr);
  engine::ManualClock clock;
  engine::Engine engine(clock);
  ramp->builder(engine);
  EXPECT_EQ(built, 1);
}

TEST(SandboxRegistry, RefusesReservedDuplicateAndEmptyEntries) {
  SandboxRegistry registry;
  engine::LogCapture log;
  const auto noop = [](engine::Engine&) {
  };
  ASSERT_TRUE(registry.RegisterSandbox("ramp", "first", noop));
  EXPECT_FALSE(registry.RegisterSandbox("ramp", "second", noop));
  EXPECT_FALSE(registry.RegisterSandbox("list", "shadows --sandbox list", noop));
  EXPECT_FALSE(registry.RegisterSandbox("", "no name", noop));
  EXPECT_FALSE(registry.RegisterSandbox("empty", "no builder", {}));
  // Five registrations, one accepted: each of the four refusals logs one error, and the duplicate
  // leaves the first description in place.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4);
  EXPECT_EQ(registry.entries().size(), 1u);
  EXPECT_EQ(registry.Find("ramp")->description, "first");
}

}  // namespace
}  // namespace inkway
