// The trap templates as shipped load and are tagged so cars and figures take harm from
// them, and a level can wire a pressure button to every kind of trap.
#include <filesystem>
#include <map>
#include <string>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/prefab/prefab_loader.h"
#include "game/world/traps/canon_ball.h"
#include "game/world/traps/canon_barrel.h"
#include "game/world/traps/celling_spike.h"
#include "game/world/traps/lazer_trap.h"
#include "game/world/traps/pressure_button.h"
#include "game/world/traps/tnt_barrel_bomb.h"
#include "game/world/traps/trap_push_bar.h"
#include "game/world/traps/trap_saw.h"
#include "tests/game/world/traps/trap_scenario.h"

namespace inkway::testing {
namespace {

// Loads templates straight from the source tree instead of through Spawn, so that any file can be
// instantiated under the level, including the wiring fixture.
class TrapPrefabsTest : public TrapScenario {
 protected:
  engine::GameObject* Load(const std::filesystem::path& file) {
    engine::PrefabLoader loader(*types_);
    const auto loaded = loader.LoadFile(file);
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // recorded here and reported to the caller as null.
    EXPECT_TRUE(loaded.ok()) << loaded.message();
    if (!loaded.ok()) return nullptr;
    return loader.Instantiate(*loaded.asset, engine_, &Level()->gameObject());
  }

  // The object under `root` at a slash-separated path of child names.
  static engine::GameObject* At(engine::GameObject* root, const std::string& path) {
    // Goes down one name per round. For "Cannon/Barrel" the first round finds the slash at 6 and
    // moves to the child "Cannon"; the second starts at 7, finds no slash, moves to "Barrel" and
    // stops. A name with no match makes o null, which ends the walk and is returned.
    engine::GameObject* o = root;
    std::size_t start = 0;
    while (o != nullptr && start <= path.size()) {
      const std::size_t end = path.find('/', start);
      // With no slash left, end is npos and the count is huge; substr cuts it to what remains of
      // the path.
      const std::string name = path.substr(start, end - start);
      engine::GameObject* next = nullptr;
      for (const auto& child : o->children()) {
        // There is no break, so among children with the same name the last one is taken.
        if (child->name() == name) next = child.get();
      }
      o = next;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return o;
  }
};

// A function template rather than a lambda, so that &Has<T> can be stored in the table below as a
// plain function pointer.
template <class T>
bool Has(engine::GameObject* root) {
  return root->GetComponentInChildren<T>(true) != nullptr;
}

TEST_F(TrapPrefabsTest, EveryTrapTemplateLoadsWithItsTrapAndItsHarmfulPartsTagged) {
  struct Expect {
    bool (*has_trap)(engine::GameObject*);
    std::string killzone;  // path of the harmful part below the root, "" for the root itself
    // Entries that leave this out are checked for a KILLZONE tag and a collider; those set to true
    // are only checked for their trap component.
    bool harmless = false;
  };
  const std::map<std::string, Expect> expected = {
      {"pressure_button.json", {&Has<PressureButton>, "", true}},
      {"saw.json", {&Has<TrapSaw>, ""}},
      {"cannon.json", {&Has<CanonBarrel>, "", true}},
      {"cannon_ball.json", {&Has<CanonBall>, ""}},
      {"ceiling_spikes.json", {&Has<CellingSpike>, "Tips"}},
      {"laser.json", {&Has<LazerTrap>, "Beam"}},
      {"tnt_barrel.json", {&Has<TNTBarrelBomb>, "", true}},
      {"push_bar.json", {&Has<TrapPushBar>, "", true}},
  };
  const auto dir = std::filesystem::path(INKWAY_SOURCE_DIR) / "assets/prefabs/traps";
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    const std::string file = entry.path().filename().string();
    SCOPED_TRACE(file);
    ++count;
    const auto it = expected.find(file);
    // Adding a template to the folder fails here until it gets an entry in the table.
    ASSERT_NE(it, expected.end()) << "a trap template this test does not know";
    engine::GameObject* root = Load(entry.path());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(it->second.has_trap(root));
    if (it->second.harmless) continue;
    // At needs at least one child name, so an entry that means the root itself does not go through
    // it.
    engine::GameObject* part = it->second.killzone.empty() ? root : At(root, it->second.killzone);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->tag(), "KILLZONE");
    EXPECT_NE(part->GetComponent<engine::Collider2D>(), nullptr);
  }
  // Covers the other direction: an entry whose file has gone from the folder leaves the count
  // short.
  EXPECT_EQ(count, static_cast<int>(expected.size()));
  RunFrames(2);  // every trap starts cleanly
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Error), 0);
  EXPECT_EQ(log_.CountLevel(engine::LogLevel::Warning), 0);
}

TEST_F(TrapPrefabsTest, LineOnAWiredButtonSetsOffEveryTrapBoundToIt) {
  engine::GameObject* root = Load(std::filesystem::path(INKWAY_SOURCE_DIR) /
                                  "tests/game/world/traps/fixtures/button_wiring.json");
  ASSERT_NE(root, nullptr);
  // These paths mirror the object names in button_wiring.json, so renaming an object there means
  // changing it here as well.
  auto* bar = At(root, "Push Bar")->GetComponent<TrapPushBar>();
  auto* spikes = At(root, "Spikes")->GetComponent<CellingSpike>();
  auto* laser = At(root, "Laser")->GetComponent<LazerTrap>();
  auto* cannon = At(root, "Cannon/Barrel")->GetComponent<CanonBarrel>();
  auto* barrel = At(root, "Barrel")->GetComponent<TNTBarrelBomb>();
  auto* button = At(root, "Button")->GetComponent<PressureButton>();
  ASSERT_TRUE(bar && spikes && laser && cannon && barrel && button);
  game_->set_state(GameState::WAITDRAW);
  RunSeconds(0.5);
  // Taken after half a second without play, so the changes checked further down must come from the
  // button.
  EXPECT_FALSE(spikes->isDropped);
  EXPECT_FALSE(laser->lazerCollider->enabled());
  EXPECT_TRUE(cannon->directionHead->children().empty());

  DrawLine({-0.4f, -1.f}, {0.4f, -1.f}, 8);
  ASSERT_TRUE(RunUntil([&] { return button->isEnter; }, 2.0));
  // RunUntil tests its condition after each frame, so these checks hold at the end of the very
  // frame in which the button went down. The bound traps react within that frame; only the push
  // bar needs time to arrive.
  EXPECT_TRUE(spikes->isDropped);
  EXPECT_TRUE(laser->lazerCollider->enabled());
  EXPECT_EQ(cannon->directionHead->children().size(), 1u);
  EXPECT_EQ(barrel->selfRig->bodyType(), engine::RigidbodyType2D::kDynamic);
  // The lift takes timeLift; the extra 0.1 s lets it finish before its end height is compared.
  RunSeconds(bar->timeLift + 0.1);
  EXPECT_NEAR(bar->pushBar->transform().localPosition().y, 1.f, 1e-4);
}

TEST_F(TrapPrefabsTest, SawSpinsClockwiseAndWrecksACarDrivingIntoIt) {
  auto* saw = SpawnTrap<TrapSaw>("saw.json", {0.f, kGroundTop + 0.2f});
  ASSERT_NE(saw, nullptr);
  CarController* car = Car(-1.6f);
  RunFrames(1);
  RunSeconds(saw->timeRot * 0.5);
  // A negative angle about z is clockwise. Half of timeRot brings the saw to about -90 degrees,
  // and the tolerance of 10 leaves room for the extra frame run before it. Play has not started
  // yet, so the saw turns regardless of the game state.
  EXPECT_NEAR(saw->thisTranform->transform().eulerZ(), -90.f, 10.f);
  Play();
  ASSERT_TRUE(RunUntil([&] { return Exploded(*car); }, 3.0));
  // The saw is centred at x = 0 and the car comes from -1.6, so it is wrecked at the near side.
  EXPECT_LT(car->transform().position().x, 0.f);
}

}  // namespace
}  // namespace inkway::testing
