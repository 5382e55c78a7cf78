/*
 * Loads one JSON scene holding a wide mix of components and checks what comes out of it: field
 * values, references between objects, physics, layout and event bindings. The fixture prepares an
 * engine with input, UI and physics services, then registers the component types and shares the
 * layer names, all before a test parses anything. Tests load the scene, look objects up by name
 * and, where behaviour over time matters, step a manual clock by fixed frames. Two further tests
 * cover component values that parsing must refuse and the merging of the two layer name tables.
 */
#include "engine/prefab/engine_components.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/prefab/prefab_loader.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/art/game_art.h"

namespace engine {
namespace {

// Every engine component at least once. The canvas has no RectTransform of its own (it gets
// one before the rects below it are laid out), and the car's joint names a body by path.
constexpr const char* kEverything = R"json({
  "name": "Scene",
  "children": [
    {"name": "Ground", "layer": "Ground", "transform": {"position": [0, -0.5]},
     "components": [{"type": "BoxCollider2D", "size": [40, 1], "friction": 0.8}]},
    {"name": "Crate", "transform": {"position": [0, 4]},
     "components": [
       {"type": "Rigidbody2D", "bodyType": "Dynamic", "mass": 2, "angularDrag": 0.2},
       {"type": "BoxCollider2D", "size": [1, 1], "bounciness": 0.1},
       {"type": "SpriteRenderer", "sprite": "barrel", "color": "#ff8000", "sortingOrder": 2}]},
    {"name": "Line", "transform": {"position": [-8, 3]},
     "components": [
       {"type": "Rigidbody2D"},
       {"type": "EdgeCollider2D", "points": [[0, 0], [1, 0.5], [2, 0]], "edgeRadius": 0.15},
       {"type": "LineRenderer", "positions": [[0, 0], [1, 0.5], [2, 0]], "useWorldSpace": false,
        "startWidth": 0.3, "endWidth": 0.3, "color": "#202020", "endColor": "#404040"}]},
    {"name": "Rock", "transform": {"position": [6, 0.5]},
     "components": [
       {"type": "PolygonCollider2D", "points": [[-1, 0], [1, 0], [0, 1]]},
       {"type": "CircleCollider2D", "radius": 0.4, "offset": [0, 2], "isTrigger": true}]},
    {"name": "Car", "transform": {"position": [-4, 1]},
     "components": [
       {"type": "Rigidbody2D"},
       {"type": "BoxCollider2D", "size": [1.6, 0.4]},
       {"type": "WheelJoint2D", "connectedBody": "Car/Wheel", "anchor": [0, -0.35],
        "useMotor": true, "motorSpeed": -300, "maxMotorTorque": 50, "suspensionFrequency": 5}],
     "children": [
       {"name": "Wheel", "transform": {"position": [0, -0.35]},
        "components": [{"type": "Rigidbody2D", "mass": 0.5},
                       {"type": "CircleCollider2D", "radius": 0.25, "friction": 1}]}]},
    {"name": "Confetti", "components": [
       {"type": "ParticleSystem", "burstCount": 12, "colors": ["#ff0000"], "seed": 7}]},
    {"name": "Flag", "components": [
       {"type": "SkeletonAnimation", "kind": "Flag", "animation": "xoay", "loop": true}]},
    {"name": "Figure", "components": [
       {"type": "SkeletonAnimation", "kind": "StickFigure", "animation": "die"}]},
    {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}],
     "children": [
       {"name": "Button", "components": [
         {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
          "sizeDelta": [200, 100], "anchoredPosition": [-20, 30]},
         {"type": "Image", "sprite": "button_green", "color": "#ffffff"},
         {"type": "Button", "pressedColor": "#808080",
          "onClick": [{"target": "Canvas/Label", "method": "SetText", "arg": "clicked"}]},
         {"type": "Outline", "effectDistance": [3, 3]}]},
       {"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
          "sizeDelta": [-40, 80], "anchoredPosition": [0, 200]},
         {"type": "Text", "text": "hello", "fontSize": 48, "horizontalAlignment": "Left"}]},
       {"name": "Bar", "components": [
         {"type": "RectTransform", "size": [400, 40]},
         {"type": "Image", "imageType": "Filled", "fillAmount": 0.25}]},
       {"name": "Slider", "components": [
         {"type": "RectTransform", "size": [400, 40], "anchoredPosition": [0, 100]},
         {"type": "Image"},
         {"type": "Slider", "minValue": 0, "maxValue": 2, "value": 0.5,
          "onValueChanged": [{"target": "Canvas/Bar#Image", "method": "SetFillAmount"}]}]},
       {"name": "Field", "components": [
         {"type": "RectTransform", "size": [400, 80]},
         {"type": "Image"},
         {"type": "InputField", "text": "abc", "characterLimit": 8,
          "textComponent": "Canvas/Field/Text"}],
        "children": [{"name": "Text", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Text"}]}]}]}
  ]
})json";

// GoogleTest builds a new fixture for each TEST_F, so objects, layer names and clock time from one
// test do not carry over into the next.
class EngineComponentsTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  // The order matters to the loader: sprite names, component types and layer names are checked
  // while a prefab is parsed, so all three tables have to be filled before the first Load.
  EngineComponentsTest() {
    inkway::RegisterGameArt();  // the scenes below name the game's pictures
    input_ = &engine_.AddService(std::make_unique<Input>());
    ui_ = &engine_.AddService(std::make_unique<UiSystem>());
    physics_ = &engine_.AddService(std::make_unique<PhysicsWorld>());
    EXPECT_TRUE(RegisterEngineComponents(types_));
    // The scene gives its first object the layer "Ground". The name is set on the physics side
    // alone, and the sync below carries it into the type registry, where the loader looks it up.
    // Without that step the scene would be refused for an unknown layer.
    physics_->layers().SetLayerName(8, "Ground");
    EXPECT_TRUE(SyncLayerNames(types_, physics_->layers()));
  }

  // A parse failure is recorded with its message and gives null instead of stopping the test, so
  // callers wrap this in ASSERT_NE before they touch the scene.
  GameObject* Load(const std::string& json) {
    PrefabLoadResult loaded = loader_.Parse(json, "test.json");
    EXPECT_TRUE(loaded.ok()) << loaded.message();
    return loaded.ok() ? loader_.Instantiate(*loaded.asset, engine_) : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The manual clock stands still unless it is advanced here. Clock and engine get the same
      // step, so 60 calls make one second for both.
      clock_.Advance(kFrame);
      engine_.Frame(kFrame);
    }
  }
  // Gives null when either the object or the component is absent. Most checks use the result
  // directly, so the name and type passed in must be a pair that the loaded scene contains.
  template <class T>
  T* Get(const char* name) {
    GameObject* o = engine_.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }

  ManualClock clock_;
  Engine engine_{clock_};
  // These three pointers are borrowed: the engine took ownership of the services in AddService,
  // and the pointers are good for as long as engine_ lives.
  Input* input_ = nullptr;
  UiSystem* ui_ = nullptr;
  PhysicsWorld* physics_ = nullptr;
  TypeRegistry types_;
  // Members are built in the order they are declared, so types_ must stay above loader_ and clock_
  // above engine_. The loader is made before the constructor body registers any component, and it
  // still sees those types later because it works on this same registry.
  PrefabLoader loader_{types_};
};

TEST_F(EngineComponentsTest, EveryEngineComponentLoadsWithItsFieldsApplied) {
  // Looking up the registered names first makes a missing registration show up under its own name,
  // not just as a scene that fails to load.
  for (const char* name :
       {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "EdgeCollider2D", "PolygonCollider2D",
        "WheelJoint2D", "SpriteRenderer", "LineRenderer", "ParticleSystem", "SkeletonAnimation",
        "Canvas", "RectTransform", "Image", "Text", "Button", "Slider", "InputField", "Outline"}) {
    EXPECT_NE(types_.Find(name), nullptr) << name;
  }
  ASSERT_NE(Load(kEverything), nullptr);

  // The JSON says "Ground", and 8 is the number the fixture gave that name, so this covers the
  // whole way from physics table to registry to object.
  EXPECT_EQ(engine_.Find("Ground")->layer(), 8);
  EXPECT_EQ(Get<BoxCollider2D>("Ground")->size(), (Vec2{40.f, 1.f}));
  EXPECT_FLOAT_EQ(Get<Rigidbody2D>("Crate")->mass(), 2.f);
  EXPECT_EQ(Get<SpriteRenderer>("Crate")->sprite().name, "barrel");
  EXPECT_EQ(Get<SpriteRenderer>("Crate")->sortingOrder(), 2);
  EXPECT_EQ(Get<EdgeCollider2D>("Line")->pointCount(), 3);
  EXPECT_FLOAT_EQ(Get<EdgeCollider2D>("Line")->edgeRadius(), 0.15f);
  auto* line = Get<LineRenderer>("Line");
  EXPECT_FALSE(line->useWorldSpace());
  EXPECT_FLOAT_EQ(line->startColor().r, 0x20 / 255.f);  // "color", then "endColor" refines it
  EXPECT_FLOAT_EQ(line->endColor().r, 0x40 / 255.f);
  EXPECT_TRUE(Get<CircleCollider2D>("Rock")->isTrigger());
  EXPECT_EQ(Get<PolygonCollider2D>("Rock")->points().size(), 3u);

  auto* joint = Get<WheelJoint2D>("Car");
  // The path "Car/Wheel" names an object, while the joint needs a body. The loader picks the
  // component of the field's type on that object, here the wheel's Rigidbody2D and not its
  // collider.
  EXPECT_EQ(joint->connectedBody(), Get<Rigidbody2D>("Wheel"));
  EXPECT_TRUE(joint->useMotor());
  EXPECT_FLOAT_EQ(joint->motorSpeed(), -300.f);
  EXPECT_FLOAT_EQ(joint->maxMotorTorque(), 50.f);

  EXPECT_EQ(Get<ParticleSystem>("Confetti")->settings().burstCount, 12);
  auto* figure = Get<SkeletonAnimation>("Figure");
  EXPECT_EQ(figure->kind(), SkeletonKind::StickFigure);
  EXPECT_EQ(figure->AnimationName(), "die");
  EXPECT_TRUE(Get<SkeletonAnimation>("Flag")->Pose().loop);

  EXPECT_EQ(Get<Canvas>("Canvas")->sortingOrder(), 3);
  EXPECT_EQ(Get<Text>("Label")->horizontalAlignment(), TextHAlign::Left);
  EXPECT_EQ(Get<Outline>("Button")->effectDistance(), (Vec2{3.f, 3.f}));
  // The expected Text is reached through the tree, as the first child of Field, so the check does
  // not rely on the path lookup that it is testing.
  EXPECT_EQ(Get<InputField>("Field")->textComponent(),
            engine_.Find("Field")->children()[0]->GetComponent<Text>());
  EXPECT_EQ(Get<InputField>("Field")->characterLimit(), 8);
}

TEST_F(EngineComponentsTest, DumpOfALoadedSceneLoadsAgain) {
  GameObject* root = Load(kEverything);
  ASSERT_NE(root, nullptr);
  // The dump is taken from the live objects, not from the parsed asset, so it has to turn pointers
  // back into paths and layer numbers back into names for the second parse to accept it.
  const nlohmann::json dumped = loader_.Dump(*root);
  PrefabLoadResult again = loader_.Parse(dumped.dump(), "dumped.json");
  ASSERT_TRUE(again.ok()) << again.message();
  GameObject* copy = loader_.Instantiate(*again.asset, engine_);
  // Both scenes now live in one engine and share their object names, so a lookup by name could
  // return the first one. Walking down from the copy avoids that; index 4 is Car, the fifth child
  // in the scene text.
  auto* wheel = copy->children()[4]->GetComponent<WheelJoint2D>();
  ASSERT_NE(wheel, nullptr);
  // The copy's joint has to hold on to the copy's own wheel. A reference that led back to the
  // first scene would be non-null and still fail here.
  EXPECT_EQ(wheel->connectedBody(),
            copy->children()[4]->children()[0]->GetComponent<Rigidbody2D>());
  // Index 8 is Canvas and its child 1 is Label.
  const auto* label = copy->children()[8]->children()[1]->GetComponent<RectTransform>();
  EXPECT_EQ(label->anchoredPosition(), (Vec2{0.f, 200.f}));
  // The width is worked out from the stretched anchors: the canvas is 1080 wide and sizeDelta is
  // -40, which leaves 1040. The height has no stretch, so it is the plain 80.
  EXPECT_EQ(label->size(), (Vec2{1040.f, 80.f}));
}

TEST_F(EngineComponentsTest, CrateFallsOntoTheGround) {
  ASSERT_NE(Load(kEverything), nullptr);
  GameObject* crate = engine_.Find("Crate");
  Frames(20);
  // Twenty frames are a third of a second. The crate starts at y = 4 and must have dropped by more
  // than half a unit, which shows that physics runs from the engine's frames.
  EXPECT_LT(crate->transform().position().y, 3.5f);
  Frames(150);
  // The ground is centred at y = -0.5 and is 1 high, so its top is at 0. A crate 1 high then rests
  // with its centre at 0.5, and the tolerance leaves room for the solver.
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);  // resting on the ground's top
}

TEST_F(EngineComponentsTest, RectLayoutFromJsonPlacesTheButtonWhereItIsHit) {
  ASSERT_NE(Load(kEverything), nullptr);
  Frames(1);
  // Top-right corner anchor, pivot at the rect's top-right, 20 px in and 30 px down.
  const UiRect bounds = Get<RectTransform>("Button")->CanvasBounds();
  // The right edge is the canvas width plus the offset, 1080 - 20 = 1060, and the left edge is 200
  // less, 860. Here y grows downwards, so the rect runs from 30 to 30 + 100 = 130.
  EXPECT_NEAR(bounds.min.x, 860.f, 0.01f);
  EXPECT_NEAR(bounds.max.x, 1060.f, 0.01f);
  EXPECT_NEAR(bounds.min.y, 30.f, 0.01f);
  EXPECT_NEAR(bounds.max.y, 130.f, 0.01f);
  // The first point is the middle of the button. The second is 10 px left of its edge at 860, so a
  // hit area wider than the drawn rect would be noticed.
  EXPECT_EQ(ui_->Raycast(engine_, {960.f, 80.f}), Get<Image>("Button"));
  EXPECT_EQ(ui_->Raycast(engine_, {850.f, 80.f}), nullptr);
  // Stretched along the top edge less 20 px a side; its top 200 px down.
  const UiRect label = Get<RectTransform>("Label")->CanvasBounds();
  // The width is 1080 - 40 = 1040, centred on 540 by the pivot of 0.5, which gives 20 to 1060.
  EXPECT_NEAR(label.min.x, 20.f, 0.01f);
  EXPECT_NEAR(label.max.x, 1060.f, 0.01f);
  EXPECT_NEAR(label.min.y, 200.f, 0.01f);
  EXPECT_NEAR(label.max.y, 280.f, 0.01f);

  // The prefab's onClick binding runs on a tap.
  input_->Queue({PointerEvent::Type::Down, {960.f, 80.f}});
  Frames(1);
  input_->Queue({PointerEvent::Type::Up, {960.f, 80.f}});
  Frames(1);
  EXPECT_EQ(Get<Text>("Label")->text(), "clicked");
}

TEST_F(EngineComponentsTest, FillAmountIsAppliedAndSliderEventsPassTheirValue) {
  ASSERT_NE(Load(kEverything), nullptr);
  auto* bar = Get<Image>("Bar");
  EXPECT_EQ(bar->type(), Image::Type::Filled);
  // The slider was loaded with the value 0.5 and is bound to this bar, yet the bar keeps its own
  // 0.25: setting the value during loading must not fire the event.
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
  auto* slider = Get<Slider>("Slider");
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // The slider runs from 0 to 2, so 0.75 arriving at the bar shows that the raw value is passed
  // on. A share of the range would have been 0.375.
  slider->set_value(0.75f);  // a method taking a number gets the slider's value
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
}

TEST_F(EngineComponentsTest, BadEngineComponentValuesAreRefused) {
  struct Case {
    const char* component;
    const char* problem;
  };
  // Each entry is a single component with one bad value, and the second string is a part of the
  // message that tells the user which value or field was wrong.
  const Case cases[] = {
      {R"({"type": "SpriteRenderer", "sprite": "no_such_picture"})", "unknown sprite"},
      {R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "Floating"},
      {R"({"type": "BoxCollider2D", "size": 3})", "size"},
      {R"({"type": "WheelJoint2D", "connectedBody": "Nowhere"})", "Nowhere"},
      {R"({"type": "Image", "imageType": "Radial"})", "Radial"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The component is wrapped as the sole one on an object X, so there is no other object that a
    // reference could find. Nothing is instantiated: the refusal has to come from parsing.
    PrefabLoadResult r =
        loader_.Parse(std::string(R"({"name": "X", "components": [)") + c.component + "]}", "bad");
    EXPECT_FALSE(r.ok()) << c.component;
    EXPECT_NE(r.message().find(c.problem), std::string::npos) << r.message();
  }
}

TEST(SyncLayerNames, BothTablesEndUpWithEveryNameAndConflictsAreReported) {
  TypeRegistry types;
  PhysicsLayers layers;
  // Each table starts with a name that the other lacks, so the checks after the sync show that
  // names travel in both directions.
  types.SetLayerName(8, "Car");
  layers.SetLayerName(9, "Line");
  EXPECT_TRUE(SyncLayerNames(types, layers));
  EXPECT_EQ(layers.NameToLayer("Car"), 8);
  EXPECT_EQ(layers.NameToLayer("UI"), 5);  // the registry's built-in names reach physics too
  EXPECT_EQ(types.LayerByName("Line"), 9);

  layers.SetLayerName(10, "Trap");
  types.SetLayerName(10, "Spikes");
  LogCapture log;
  // Layer 10 now has a different name on each side. The sync reports this by returning false and
  // lets neither side win: both keep the name they had.
  EXPECT_FALSE(SyncLayerNames(types, layers));
  EXPECT_EQ(layers.LayerToName(10), "Trap");
  EXPECT_EQ(types.LayerName(10), "Spikes");
}

}  // namespace
}  // namespace engine
