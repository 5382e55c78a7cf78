/*
 * Tests the way from prefab text to live objects: parsing checks the text and gives an asset or a
 * list of errors, and instantiating builds objects from the asset in an engine. Good scenes are
 * checked for field values, references, the time of Awake, event bindings and a dump that loads
 * again. Bad ones go through a shared helper that compares file, JSON path, message and log, and
 * makes sure the scene did not change. The fixture holds one registry, to which the loader is
 * tied, and one engine per test.
 */
#include "engine/prefab/prefab_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/time/clock.h"
#include "tests/engine/reflection/reflection_test_types.h"

namespace engine::asset_test {
namespace {

using nlohmann::json;

// A file that cannot be opened gives an empty string and no error here, so it is the caller's
// check of the parse result that fails.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixturePath(name));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The true takes in components below inactive objects as well. The fixture scene needs it, since
// its cars sit under the inactive Cars and still have to write to the journal. The vector is
// borrowed and must outlive the calls that write to it.
void SetJournal(GameObject& o, std::vector<std::string>* journal) {
  for (Journaled* j : o.GetComponentsInChildren<Journaled>(true)) j->journal = journal;
}

// One bad prefab text with the error it has to cause.
struct ErrorCase {
  const char* label;
  std::string text;
  std::string path;     // JSON pointer the error must name ("" for whole-file errors)
  std::string message;  // part of the message
};

class PrefabLoaderTest : public ::testing::Test {
 protected:
  PrefabLoaderTest() { RegisterTestTypes(types); }

  // Counts whole trees and not just the roots, so an object left behind below an existing parent
  // is noticed too.
  std::size_t SceneObjects() const {
    std::size_t n = 0;
    for (const auto& root : engine.roots()) n += CountObjects(*root);
    return n;
  }

  // Each text fails to load with one error line naming the file and the case's path, and the
  // scene (which holds objects already) is left as it was.
  void ExpectEachRefused(const std::vector<ErrorCase>& cases) {
    // With a parent and a child already present, the counts below start above zero, and a failed
    // load that cleared the scene would be caught as surely as one that added to it.
    GameObject* existing = engine.CreateObject("Existing");
    engine.CreateObject("Child", existing);
    for (const ErrorCase& c : cases) {
      SCOPED_TRACE(c.label);
      const std::size_t roots_before = engine.roots().size();
      const std::size_t objects_before = SceneObjects();
      const std::size_t components_before = engine.liveComponentCount();
      // A new capture for each case keeps the count of error lines below from including those of
      // earlier cases.
      LogCapture log;

      PrefabLoadResult result = loader.Parse(c.text, "assets/levels/level_3.json");
      // Text that is wrongly accepted is instantiated as well, so the counts further down show
      // what it would have added.
      GameObject* none = result.ok() ? loader.Instantiate(*result.asset, engine) : nullptr;

      EXPECT_FALSE(result.ok());
      EXPECT_EQ(none, nullptr);
      // The first error is read next, so the list must not be empty. ASSERT leaves the helper at
      // this point, and the cases after this one are then not run.
      ASSERT_FALSE(result.errors.empty());
      const LoadError& e = result.errors.front();
      EXPECT_EQ(e.file, "assets/levels/level_3.json");
      EXPECT_EQ(e.path, c.path);
      EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
      // Exactly one line at error level is expected per refused text, and it must contain the same
      // wording as the error's own ToString.
      EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
      EXPECT_TRUE(log.Contains(e.ToString())) << e.ToString();
      EXPECT_EQ(engine.roots().size(), roots_before);
      EXPECT_EQ(SceneObjects(), objects_before);
      EXPECT_EQ(engine.liveComponentCount(), components_before);
    }
  }

  ManualClock clock;
  Engine engine{clock};
  TypeRegistry types;
  PrefabLoader loader{types};
};

TEST_F(PrefabLoaderTest, EveryFieldKindLoadsAndSurvivesADumpRoundTrip) {
  PrefabLoadResult loaded = loader.Parse(ReadFixture("all_kinds.json"), "all_kinds.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  GameObject* root = loader.Instantiate(*loaded.asset, engine);
  ASSERT_NE(root, nullptr);

  EXPECT_EQ(root->name(), "Level");
  EXPECT_EQ(root->tag(), "Level");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(root->transform().localPosition(), Vec3(1.5f, -2.f, 0.f));
  EXPECT_FLOAT_EQ(root->transform().localEulerZ(), 30.f);
  EXPECT_EQ(root->transform().localScale(), Vec3(2.f, 3.f, 1.f));
  GameObject* cars = root->FindChild("Cars");
  ASSERT_NE(cars, nullptr);
  EXPECT_FALSE(cars->activeSelf());
  GameObject* car1 = cars->FindChild("Car 1");
  GameObject* car2 = cars->FindChild("Car 2");
  ASSERT_TRUE(car1 && car2);
  EXPECT_EQ(car1->layer(), 3);
  EXPECT_EQ(car2->transform().localPosition(), Vec3(0.f, 0.f, 5.f));

  auto* p = root->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->count, -7);
  EXPECT_FLOAT_EQ(p->speed, 0.3f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->label, "hello \"world\"");
  EXPECT_EQ(p->mode, Mode::Drive);
  EXPECT_EQ(p->offset, (Vec2{1.25f, -4.f}));
  EXPECT_EQ(p->anchor, Vec3(1.f, 2.f, 3.f));
  // The colour is written as "#FF800040", two hex digits per channel with alpha last: 0x80 is 128
  // and 0x40 is 64, each divided by 255.
  EXPECT_EQ(p->tint, (Color{1.f, 128 / 255.f, 0.f, 64 / 255.f}));
  EXPECT_EQ(p->shade, (Color{0.1f, 0.2f, 0.3f, 1.f}));
  EXPECT_EQ(p->sprite.path, "sprites/car.png");
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->modes, (std::vector<Mode>{Mode::Crash, Mode::Idle}));
  EXPECT_EQ(p->spare, (Wheel{0.75f, {0.f, -1.f}, "spare"}));
  ASSERT_EQ(p->wheels.size(), 2u);
  EXPECT_EQ(p->wheels[0], (Wheel{0.4f, {}, ""}));  // unset record fields keep their defaults
  EXPECT_EQ(p->wheels[1], (Wheel{0.5f, {2.f, 0.f}, "rear"}));
  EXPECT_EQ(p->weights, (std::map<std::string, float>{{"a", 1.5f}, {"b", -2.f}}));
  ASSERT_EQ(p->groups.size(), 2u);
  EXPECT_EQ(p->groups["front"], (std::vector<Wheel>{{1.f, {}, ""}}));
  EXPECT_TRUE(p->groups["back"].empty());
  EXPECT_EQ(p->onHit.bindings().size(), 3u);
  EXPECT_FALSE(root->GetComponent<Helper>()->enabled());

  // Dump, reload the dump, dump again: nothing is lost or changed on the way.
  const json first = loader.Dump(*root);
  PrefabLoadResult again = loader.Parse(first.dump(), "dump.json");
  ASSERT_TRUE(again.ok()) << again.message() << "\n" << first.dump(2);
  GameObject* copy = loader.Instantiate(*again.asset, engine);
  // Comparing the two dumps covers all the dumped fields at once, including those with no check of
  // their own above.
  EXPECT_EQ(loader.Dump(*copy), first);
  EXPECT_EQ(first["components"][0]["tint"], "#FF800040");
  // The field is a float. Widened to double, 0.3f would print as 0.30000001192092896, so the dump
  // has to choose the shortest number that reads back as the same float.
  EXPECT_EQ(first["components"][0]["speed"].dump(), "0.3");
  // The object holds the number 5, and the dump writes the layer's name in its place.
  EXPECT_EQ(first["layer"], "UI");
  // References in the copy point into the copy.
  auto* q = copy->GetComponent<Probe>();
  // The paths were resolved again from the copy's root. Pointers carried over from the first scene
  // would tie the two together and break when one of them is destroyed.
  EXPECT_EQ(q->target.get(), copy->FindChild("Cars")->FindChild("Car 1"));
  EXPECT_NE(q->partner.get(), p->partner.get());
}

TEST_F(PrefabLoaderTest, ReferencesResolveFromTheRootAndByComponentType) {
  PrefabLoadResult loaded = loader.Parse(ReadFixture("all_kinds.json"), "all_kinds.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  GameObject* root = loader.Instantiate(*loaded.asset, engine);
  GameObject* cars = root->FindChild("Cars");
  GameObject* car1 = cars->FindChild("Car 1");
  GameObject* car2 = cars->FindChild("Car 2");
  auto* p = root->GetComponent<Probe>();

  EXPECT_EQ(p->target.get(), car1);                            // "Cars/Car 1"
  EXPECT_EQ(p->partner.get(), car2->GetComponent<Probe>());    // "Level/Cars/Car 2#Probe"
  EXPECT_EQ(p->anything.get(), car2->GetComponent<Helper>());  // "#Helper" picks the type
  EXPECT_EQ(car2->GetComponent<Probe>()->target.get(), cars);

  // A path naming the root alone is the root; a name that is not there dangles.
  const json doc = {{"name", "R"},
                    {"components", {{{"type", "Probe"}, {"target", "R"}, {"partner", "R"}}}}};
  PrefabLoadResult self = loader.Parse(doc.dump(), "self.json");
  ASSERT_TRUE(self.ok()) << self.message();
  GameObject* r = loader.Instantiate(*self.asset, engine);
  EXPECT_EQ(r->GetComponent<Probe>()->target.get(), r);
  EXPECT_EQ(r->GetComponent<Probe>()->partner.get(), r->GetComponent<Probe>());
}

TEST_F(PrefabLoaderTest, AwakeRunsAfterAllFieldsAndReferencesAreSet) {
  // The partner lives on a later object, created after the referring component.
  const json doc = {
      {"name", "Root"},
      {"components", {{{"type", "Probe"}, {"count", 42}, {"target", "B"}, {"partner", "B"}}}},
      {"children", {{{"name", "B"}, {"components", {{{"type", "Probe"}, {"count", 1}}}}}}}};
  PrefabLoadResult loaded = loader.Parse(doc.dump(), "awake.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  GameObject* root = loader.Instantiate(*loaded.asset, engine);
  auto* p = root->GetComponent<Probe>();
  EXPECT_TRUE(p->awoke);
  // The value is recorded inside Awake. Had Awake run as soon as the component was created, it
  // would have seen the default and not 42.
  EXPECT_EQ(p->count_at_awake, 42);
  EXPECT_EQ(p->target_at_awake, "B");
  // B comes after Root in the file, so this holds only if all objects and components exist before
  // references are resolved and Awake is called.
  EXPECT_EQ(p->partner_at_awake, root->FindChild("B")->GetComponent<Probe>());
}

TEST_F(PrefabLoaderTest, InstantiatesUnderTheGivenParentManyTimes) {
  PrefabLoadResult loaded =
      loader.Parse(R"({"name": "Car", "children": [{"name": "Wheel"}]})", "car.json");
  ASSERT_TRUE(loaded.ok());
  GameObject* holder = engine.CreateObject("Holder");
  // One asset serves several instances: instantiating reads it and does not use it up.
  GameObject* a = loader.Instantiate(*loaded.asset, engine, holder);
  GameObject* b = loader.Instantiate(*loaded.asset, engine, holder);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), holder);
  EXPECT_EQ(holder->childCount(), 2u);
  // The holder itself counts as one, and each of the two cars brings a wheel: 1 + 2 * 2 = 5.
  EXPECT_EQ(CountObjects(*holder), 5u);
}

TEST_F(PrefabLoaderTest, BoundEventCallsTheNamedMethodsOnTheirTargetsInOrder) {
  PrefabLoadResult loaded = loader.Parse(ReadFixture("all_kinds.json"), "all_kinds.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  GameObject* root = loader.Instantiate(*loaded.asset, engine);
  std::vector<std::string> journal;
  SetJournal(*root, &journal);
  auto* p = root->GetComponent<Probe>();
  int code_listener = 0;
  // Listeners added from code live beside the bindings that came from the prefab, and one Invoke
  // has to reach both.
  p->onHit.listeners().Subscribe([&] { ++code_listener; });

  p->onHit.Invoke();
  // Each entry holds the method, its argument if there is one, and the object's name. The order is
  // that of the bindings in the file, not that of the objects in the tree.
  EXPECT_EQ(journal, (std::vector<std::string>{"Probe.Ping@Car 2", "Add 4@Car 1", "Say hi@Level"}));
  EXPECT_EQ(code_listener, 1);
  EXPECT_EQ(root->FindChild("Cars")->FindChild("Car 1")->GetComponent<Helper>()->total, 4);

  // A destroyed target is skipped; the others still run.
  engine.Destroy(root->FindChild("Cars")->FindChild("Car 1"));
  clock.Advance(1.0 / 60);
  engine.Frame(1.0 / 60);
  // Entries from the first Invoke are dropped, so that the list below shows the second one alone.
  journal.clear();
  p->onHit.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"Probe.Ping@Car 2", "Say hi@Level"}));
}

TEST_F(PrefabLoaderTest, OptionalMethodArgumentDefaultsToZero) {
  const json doc = {{"name", "R"},
                    {"components",
                     {{{"type", "Helper"}},
                      {{"type", "Probe"},
                       {"onHit",
                        {{{"target", "R"}, {"method", "Add"}},
                         {{"target", "R"}, {"method", "Scale"}, {"arg", 1.5}}}}}}}};
  PrefabLoadResult loaded = loader.Parse(doc.dump(), "args.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  GameObject* root = loader.Instantiate(*loaded.asset, engine);
  std::vector<std::string> journal;
  SetJournal(*root, &journal);
  root->GetComponent<Probe>()->onHit.Invoke();
  // The first binding has no "arg", and Add is still called, with 0. The trailing zeros of
  // 1.500000 belong to the journal's text form; the value passed is the 1.5 from the file.
  EXPECT_EQ(journal, (std::vector<std::string>{"Add 0@R", "Scale 1.500000@R"}));
}

// Wraps a leaf in the given number of objects, so the leaf sits that many steps below the root.
// Each step adds an object and an array: 70 levels make 70 * 2 + 1 = 141 nested brackets, which
// stays below the limit of 160 on raw text and lets the check on object depth answer.
std::string DeepNesting(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
  text += R"({"name": "leaf"})";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// The JSON pointer to the object that many steps below the root: 2 gives "/children/0/children/0".
std::string DeepPath(int levels) {
  std::string path;
  for (int i = 0; i < levels; ++i) path += "/children/0";
  return path;
}

TEST_F(PrefabLoaderTest, LoadErrorsNameFileAndPathAndLeaveTheSceneUnchanged) {
  // A piece of an object without its outer braces, to be joined on behind "components". Car 1 has
  // a Helper and no Probe, so a reference to it as an object is good while one to a Probe on it is
  // not.
  const std::string car_tree =
      R"("children": [{"name": "Cars", "children": [{"name": "Car 1", "components": [{"type": "Helper"}]}]}])";
  // Path indices count from zero, so the third child is "/children/2". An empty path means that
  // the text could not be parsed at all, while "/" means that it parsed but the top value is
  // wrong. For the deep tree the root is step 0 and 64 steps are allowed, so the first object
  // refused is at step 65, although the leaf lies at 70.
  const std::vector<ErrorCase> cases = {
      {"unknown field",
       R"({"name": "L", "children": [{"name": "a"}, {"name": "b"}, {"name": "c", "components": [{"type": "Probe", "speeed": 1}]}]})",
       "/children/2/components/0/speeed", "unknown field 'speeed' of Probe"},
      {"wrong type",
       R"({"name": "L", "children": [{"name": "a"}, {"name": "b"}, {"name": "c", "components": [{"type": "Probe", "speed": "fast"}]}]})",
       "/children/2/components/0/speed", "expected a number, got string"},
      {"wrong type in a record list",
       R"({"name": "L", "components": [{"type": "Probe", "wheels": [{}, {"radius": true}]}]})",
       "/components/0/wheels/1/radius", "expected a number, got boolean"},
      {"wrong type in a vector", R"({"name": "L", "transform": {"position": [0, "up"]}})",
       "/transform/position/1", "expected a number, got string"},
      {"dangling object reference",
       R"({"name": "L", "components": [{"type": "Probe", "target": "Cars/Car 9"}], )" + car_tree +
           "}",
       "/components/0/target", "no object at 'Cars/Car 9'"},
      {"dangling component reference",
       R"({"name": "L", "components": [{"type": "Probe", "partner": "Cars/Car 1"}], )" + car_tree +
           "}",
       "/components/0/partner", "has no Probe component"},
      {"truncated file", R"({"name": "L", "components": [{"type": "Pro)", "",
       "malformed JSON at byte"},
      {"unknown component type",
       R"({"name": "L", "children": [{"name": "c", "components": [{"type": "Rocket"}]}]})",
       "/children/0/components/0/type", "unknown component type 'Rocket'"},
      {"too deep", DeepNesting(70), DeepPath(65), "deeper than 64 levels"},
      {"unknown method",
       R"({"name": "L", "components": [{"type": "Probe", "onHit": [{"target": "Cars/Car 1", "method": "Launch"}]}], )" +
           car_tree + "}",
       "/components/0/onHit/0/method", "unknown method 'Launch'"},
      {"wrong method argument",
       R"({"name": "L", "components": [{"type": "Probe", "onHit": [{"target": "L", "method": "Say", "arg": 3}]}]})",
       "/components/0/onHit/0/arg", "expected a string, got number"},
      {"unknown enum name", R"({"name": "L", "components": [{"type": "Probe", "mode": "Fly"}]})",
       "/components/0/mode", "unknown name 'Fly' (expected one of: Idle, Drive, Crash)"},
      {"bad colour", R"({"name": "L", "components": [{"type": "Probe", "tint": "#12345"}]})",
       "/components/0/tint", "expected a colour"},
      {"asset path leaving the assets",
       R"({"name": "L", "components": [{"type": "Probe", "sprite": "../../etc/passwd"}]})",
       "/components/0/sprite", "stay inside the assets folder"},
      {"unknown layer", R"({"name": "L", "layer": "Nowhere"})", "/layer", "unknown layer"},
      {"unknown object field", R"({"name": "L", "colour": 1})", "/colour", "unknown field"},
      {"not an object", R"([1, 2])", "/", "expected an object, got array"},
      // The parser gives up on it; it must not abort.
      {"number beyond double range",
       R"({"name": "L", "components": [{"type": "Probe", "speed": -1e400}]})", "",
       "number out of range"},
  };

  ExpectEachRefused(cases);
}

// Nesting this deep overflowed the stack once the parsed value was copied or walked (objects
// as well as arrays); it is refused from the text, before any parsing.
TEST_F(PrefabLoaderTest, FieldNestedFarTooDeepIsRefusedBeforeParsing) {
  constexpr int kDepth = 130000;
  // Builds 130000 objects inside one another around the number 1, closed by as many braces, so the
  // text is well formed and its depth is the sole reason to refuse it.
  std::string objects;
  for (int i = 0; i < kDepth; ++i) objects += R"({"a": )";
  objects += "1" + std::string(kDepth, '}');
  const std::string field = R"({"name": "L", "components": [{"type": "Probe", "speed": )";
  const std::string error = "nested deeper than 160 levels";
  // The last text is never closed and would be malformed if it reached the parser. It must give
  // the nesting error all the same, which shows that the depth is checked first. The path is empty
  // because no value has been read yet.
  ExpectEachRefused({
      {"arrays", field + std::string(kDepth, '[') + std::string(kDepth, ']') + "}]}", "", error},
      {"objects", field + objects + "}]}", "", error},
      {"cut short", field + std::string(kDepth, '['), "", error},
  });
}

TEST_F(PrefabLoaderTest, ErrorLineShowsFileThenJsonPath) {
  PrefabLoadResult result = loader.Parse(
      R"({"name": "L", "children": [{}, {}, {"components": [{"type": "Probe", "speed": "x"}]}]})",
      "assets/levels/level_3.prefab");
  ASSERT_FALSE(result.ok());
  // The whole message is compared, not a part of it, so the two empty children must not add errors
  // of their own.
  EXPECT_EQ(result.message(),
            "assets/levels/level_3.prefab: /children/2/components/0/speed: expected a number, "
            "got string");
}

// Instances read their values without building each one's JSON path; an error found only then
// (a value that validated but no longer reads) still names its full place in the file.
TEST_F(PrefabLoaderTest, AnErrorFoundWhileInstantiatingNamesTheValuesPlace) {
  const PrefabLoadResult result = loader.Parse(
      R"({"name": "L", "children": [{}, {"components": [{"type": "Helper"},
          {"type": "Probe", "count": 2, "numbers": [1, 2, 3], "weights": {"a/b": 1}}]}]})",
      "assets/levels/level_3.json");
  ASSERT_TRUE(result.ok()) << result.message();
  // Here bad is a value of the right JSON syntax but the wrong type, put in place of one that
  // already passed the checks.
  struct Case {
    const char* field;
    json bad;
    const char* error;
  };
  // In a JSON pointer a slash inside a key is written "~1", so the key "a/b" shows up as "a~1b"
  // and cannot be taken for two steps.
  const Case cases[] = {
      {"count", "two", "/children/1/components/1/count: expected an integer, got string"},
      {"numbers", json::array({1, "x", 3}),
       "/children/1/components/1/numbers/1: expected an integer, got string"},
      {"weights", json{{"a/b", "heavy"}},
       "/children/1/components/1/weights/a~1b: expected a number, got string"},
  };
  // Stand-in for a field that changed meaning since the file was checked.
  auto& fields =
      const_cast<std::vector<PrefabField>&>(result.asset->nodes()[2].components[1].fields);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    for (PrefabField& field : fields) {
      if (field.info->name != c.field) continue;
      // A field points to its value and does not hold it. Swapping the pointer leaves the parsed
      // text alone, and putting it back before the next case means that each case has a single bad
      // value.
      const json* good = field.value;
      field.value = &c.bad;
      LogCapture log;
      // An error at this stage does not undo the instance: the object is still returned, and the
      // problem is reported in the log.
      EXPECT_NE(loader.Instantiate(*result.asset, engine), nullptr);
      field.value = good;
      EXPECT_EQ(log.Count(std::string("Prefab instantiated with errors: "
                                      "assets/levels/level_3.json: ") +
                          c.error),
                1);
    }
  }
}

TEST_F(PrefabLoaderTest, MissingFileIsAnErrorNotACrash) {
  LogCapture log;
  // This overload takes a file name and does both loading and instantiating, so a missing file has
  // to come back as a failed result.
  PrefabInstanceResult result = loader.Instantiate(FixturePath("no_such_file.json"), engine);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(engine.roots().size(), 0u);
  // The failure passes through both stages but may be logged just once.
  EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

}  // namespace
}  // namespace engine::asset_test
