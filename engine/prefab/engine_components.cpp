/*
 * Describes the engine's physics, render and UI components to the type registry, so that prefabs
 * can read and write their fields by name and event bindings can call their methods.
 * RegisterEngineComponents runs the three groups, each of which registers a type with a lambda
 * that fills its TypeBuilder. Fields are applied in name order, not in the order listed here, and
 * several setters depend on that. Sprites travel as names and are looked up when set.
 * SyncLayerNames is separate: it brings the layer names of prefabs and physics into line.
 */
#include "engine/prefab/engine_components.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/art/art_kit.h"
#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_layers.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/reflection/bound_event.h"
#include "engine/reflection/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

// Null means no sprite and clears the name, and an empty string is accepted likewise. A wrong type
// or an unknown name is reported through ctx and leaves out as it was.
void FieldCodec<SpriteName>::Read(const nlohmann::json& j, SpriteName& out, ReadContext& ctx) {
  if (j.is_null()) {
    out.name.clear();
    return;
  }
  if (!j.is_string()) return ctx.TypeMismatch("a sprite name", j);
  std::string name = j.get<std::string>();
  if (!name.empty() && !SpriteLibrary::Exists(name)) {
    ctx.Error("unknown sprite '" + name + "' (not in the art kit)");
    return;
  }
  out.name = std::move(name);
}

// With a RenderSystem the sprite comes from its library. Without one, the size, pivot and slice
// border are filled in from the art kit, so layout code still gets real dimensions. A name the art
// kit lacks gives a sprite that carries only the name.
Sprite ArtSprite(const Engine& engine, const std::string& name) {
  if (name.empty()) return {};
  if (auto* render = engine.service<RenderSystem>()) return render->sprites().Get(name);
  Sprite sprite;
  sprite.name = name;
  if (const art::ArtEntry* entry = art::ArtKit::Find(name)) {
    sprite.texture_width = entry->width;
    sprite.texture_height = entry->height;
    sprite.size = entry->world_size;
    sprite.pivot = entry->pivot;
    sprite.slice_border = entry->slice_border;
  }
  return sprite;
}

namespace {

Sprite LoadSprite(const Component& c, const std::string& name) {
  return ArtSprite(c.engine(), name);
}

// Generates the picture again to get its pixels in memory, and returns null when the art kit makes
// no image for the name. The pixel buffer is moved, not copied, into the shared result.
std::shared_ptr<const SpritePixels> PixelsOf(const std::string& name) {
  std::optional<art::Image> image = art::ArtKit::Generate(name);
  if (!image) return nullptr;
  auto pixels = std::make_shared<SpritePixels>();
  pixels->width = image->width;
  pixels->height = image->height;
  pixels->rgba = std::move(image->rgba);
  return pixels;
}

// UI events carry a value (a slider's, a field's text). Bindings to a method taking that kind
// get the event's value; the others get the argument the prefab gave them.
template <class A>
void InvokeWithValue(const BoundEvent& event, const A& value) {
  // A copy on purpose: a listener may add or remove bindings while the event runs.
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
  const std::vector<BoundEvent::Binding> snapshot = event.bindings();
  for (const BoundEvent::Binding& b : snapshot) {
    // The target is resolved when its turn comes. A binding whose component is gone, or which has
    // no function, is skipped and the rest still run.
    Component* target = b.component.get();
    if (target == nullptr || !b.invoke) continue;
    // The type held in the prefab's argument decides. With A = float and a slider at 0.7, a
    // binding whose argument holds a float is called with 0.7, while one holding a string gets
    // that string.
    b.invoke(*target, std::holds_alternative<A>(b.arg) ? MethodArg{value} : b.arg);
  }
}

// A prefab event field on top of a UiEvent: the bindings read from the prefab are added as one
// listener. They are not written back by dumps (the UiEvent keeps no bindings).
BoundEvent NoBindings(const Component&) {
  return {};
}

// ---- physics ----

template <class C>
void ColliderFields(TypeBuilder<C>& t) {
  // The accessors belong to the Collider2D base, so this one template serves each collider type
  // registered below.
  t.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
      .Property("offset", &Collider2D::offset, &Collider2D::SetOffset)
      .Property("density", &Collider2D::density, &Collider2D::SetDensity)
      .Property("friction", &Collider2D::friction, &Collider2D::SetFriction)
      .Property("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}

bool RegisterPhysics(TypeRegistry& types) {
  // Property entries are fields a prefab can set; Method entries are what an event binding can
  // call. SetSimulated appears as both, so a button can switch a body on or off.
  bool ok = types.Register<Rigidbody2D>("Rigidbody2D", [](TypeBuilder<Rigidbody2D>& t) {
    t.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType)
        .Property("mass", &Rigidbody2D::mass, &Rigidbody2D::SetMass)
        .Property("useAutoMass", &Rigidbody2D::useAutoMass, &Rigidbody2D::SetUseAutoMass)
        .Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale)
        .Property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::SetLinearDrag)
        .Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag)
        .Property("freezeRotation", &Rigidbody2D::freezeRotation, &Rigidbody2D::SetFreezeRotation)
        .Property("simulated", &Rigidbody2D::simulated, &Rigidbody2D::SetSimulated)
        .Property("continuousCollision", &Rigidbody2D::continuousCollision,
                  &Rigidbody2D::SetContinuousCollision)
        .Property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::angularVelocity,
                  &Rigidbody2D::SetAngularVelocity)
        .Method("WakeUp", &Rigidbody2D::WakeUp)
        .Method("SetSimulated", &Rigidbody2D::SetSimulated);
  });
  // The &= does not short-circuit, so the remaining types are still registered after one fails,
  // and ok ends up false if any did.
  ok &= types.Register<BoxCollider2D>("BoxCollider2D", [](TypeBuilder<BoxCollider2D>& t) {
    ColliderFields(t);
    t.Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
  });
  ok &= types.Register<CircleCollider2D>("CircleCollider2D", [](TypeBuilder<CircleCollider2D>& t) {
    ColliderFields(t);
    t.Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
  });
  ok &= types.Register<EdgeCollider2D>("EdgeCollider2D", [](TypeBuilder<EdgeCollider2D>& t) {
    ColliderFields(t);
    t.Property("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints)
        .Property("edgeRadius", &EdgeCollider2D::edgeRadius, &EdgeCollider2D::SetEdgeRadius);
  });
  ok &=
      types.Register<PolygonCollider2D>("PolygonCollider2D", [](TypeBuilder<PolygonCollider2D>& t) {
        ColliderFields(t);
        // "paths" sorts before "points": given both, points replaces the first outline.
        t.Property(
             "paths",
             [](const PolygonCollider2D& p) {
               std::vector<std::vector<Vec2>> paths;
               // Empty outlines are copied too, so an outline keeps its index when the list is
               // read and set again.
               paths.reserve(static_cast<std::size_t>(std::max(p.pathCount(), 0)));
               for (int i = 0; i < p.pathCount(); ++i) paths.push_back(p.GetPath(i));
               return paths;
             },
             [](PolygonCollider2D& p, std::vector<std::vector<Vec2>> paths) {
               // Sets the count first so that outlines beyond the new list disappear. Setting one
               // path on a collider that has three leaves one, where SetPath alone would keep the
               // other two.
               p.SetPathCount(static_cast<int>(paths.size()));
               for (std::size_t i = 0; i < paths.size(); ++i) {
                 // The index is within the count set above, so SetPath does not grow the list
                 // here. The outlines can be moved out because paths is this setter's own copy.
                 p.SetPath(static_cast<int>(i), std::move(paths[i]));
               }
             })
            .Property("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
      });
  // Speed and torque are separate fields that use SetMotorSpeed and SetMaxMotorTorque. Neither
  // switches the motor on, unlike SetMotor, so a prefab has to set "useMotor" for the wheel to be
  // driven.
  ok &= types.Register<WheelJoint2D>("WheelJoint2D", [](TypeBuilder<WheelJoint2D>& t) {
    t.Property(
         "connectedBody", [](const WheelJoint2D& j) { return Ref<Rigidbody2D>(j.connectedBody()); },
         [](WheelJoint2D& j, const Ref<Rigidbody2D>& body) { j.SetConnectedBody(body.get()); })
        .Property("anchor", &WheelJoint2D::anchor, &WheelJoint2D::SetAnchor)
        .Property("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor,
                  &WheelJoint2D::SetAutoConfigureConnectedAnchor)
        .Property("connectedAnchor", &WheelJoint2D::connectedAnchor,
                  &WheelJoint2D::SetConnectedAnchor)
        .Property("axis", &WheelJoint2D::axis, &WheelJoint2D::SetAxis)
        .Property("suspensionFrequency", &WheelJoint2D::suspensionFrequency,
                  &WheelJoint2D::SetSuspensionFrequency)
        .Property("suspensionDampingRatio", &WheelJoint2D::suspensionDampingRatio,
                  &WheelJoint2D::SetSuspensionDampingRatio)
        .Property("useMotor", &WheelJoint2D::useMotor, &WheelJoint2D::SetUseMotor)
        .Property("motorSpeed", &WheelJoint2D::motorSpeed, &WheelJoint2D::SetMotorSpeed)
        .Property("maxMotorTorque", &WheelJoint2D::maxMotorTorque, &WheelJoint2D::SetMaxMotorTorque)
        .Method("SetUseMotor", &WheelJoint2D::SetUseMotor)
        .Method("SetMotorSpeed", &WheelJoint2D::SetMotorSpeed);
  });
  return ok;
}

// ---- rendering ----

template <class R>
void SortingOrder(TypeBuilder<R>& t) {
  // Written against the WorldRenderer base, so each renderer type below shares it.
  t.Property("sortingOrder", &WorldRenderer::sortingOrder, &WorldRenderer::SetSortingOrder);
}

template <auto Member>
void ParticleSetting(TypeBuilder<ParticleSystem>& t, const char* name) {
  // Member is a template argument, so the lambdas need no capture and each setting gets its own
  // pair. The value is written straight into settings() without a setter to check it; limits come
  // only from the Range calls below.
  t.Property(
      name, [](const ParticleSystem& p) { return p.settings().*Member; },
      [](ParticleSystem& p, auto value) { p.settings().*Member = std::move(value); });
}

bool RegisterRender(TypeRegistry& types) {
  bool ok = types.Register<SpriteRenderer>("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    SortingOrder(t);
    // Only the sprite's name is exposed. Setting it looks the sprite up again through the
    // renderer's engine, and an empty name gives an empty Sprite.
    t.Property(
         "sprite", [](const SpriteRenderer& s) { return SpriteName{s.sprite().name}; },
         [](SpriteRenderer& s, const SpriteName& n) { s.SetSprite(LoadSprite(s, n.name)); })
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::SetFlipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::SetFlipY)
        .Method("SetFlipX", &SpriteRenderer::SetFlipX);
  });
  ok &= types.Register<LineRenderer>("LineRenderer", [](TypeBuilder<LineRenderer>& t) {
    // Reading "color" gives the start colour alone, so a line whose ends differ is described fully
    // only by "startColor" and "endColor".
    SortingOrder(t);
    // "color" sets both ends and sorts before "endColor"/"startColor", which refine it.
    t.Property("positions", &LineRenderer::positions, &LineRenderer::SetPositions)
        .Property("useWorldSpace", &LineRenderer::useWorldSpace, &LineRenderer::SetUseWorldSpace)
        .Property("loop", &LineRenderer::loop, &LineRenderer::SetLoop)
        .Property("startWidth", &LineRenderer::startWidth, &LineRenderer::SetStartWidth)
        .Property("endWidth", &LineRenderer::endWidth, &LineRenderer::SetEndWidth)
        .Property("color", &LineRenderer::startColor, &LineRenderer::SetColor)
        .Property("startColor", &LineRenderer::startColor, &LineRenderer::SetStartColor)
        .Property("endColor", &LineRenderer::endColor, &LineRenderer::SetEndColor);
  });
  ok &= types.Register<ParticleSystem>("ParticleSystem", [](TypeBuilder<ParticleSystem>& t) {
    using S = ParticleSystem::Settings;
    SortingOrder(t);
    ParticleSetting<&S::burstCount>(t, "burstCount");
    // Range names no field and applies to the one just added, so each call has to stay directly
    // below its setting.
    t.Range(0, ParticleSystem::kMaxParticles);
    ParticleSetting<&S::ratePerSecond>(t, "ratePerSecond");
    t.Range(0, ParticleSystem::kMaxParticles);
    ParticleSetting<&S::lifetime>(t, "lifetime");
    t.Range(0, 60);
    ParticleSetting<&S::speedMin>(t, "speedMin");
    ParticleSetting<&S::speedMax>(t, "speedMax");
    ParticleSetting<&S::direction>(t, "direction");
    ParticleSetting<&S::spread>(t, "spread");
    ParticleSetting<&S::gravity>(t, "gravity");
    ParticleSetting<&S::drag>(t, "drag");
    ParticleSetting<&S::sizeMin>(t, "sizeMin");
    ParticleSetting<&S::sizeMax>(t, "sizeMax");
    ParticleSetting<&S::maxSpin>(t, "maxSpin");
    ParticleSetting<&S::fadeOut>(t, "fadeOut");
    ParticleSetting<&S::useUnscaledTime>(t, "useUnscaledTime");
    ParticleSetting<&S::playOnAwake>(t, "playOnAwake");
    ParticleSetting<&S::seed>(t, "seed");
    ParticleSetting<&S::colors>(t, "colors");
    t.Method("Play", &ParticleSystem::Play).Method("Stop", &ParticleSystem::Stop);
  });
  ok &=
      types.Register<SkeletonAnimation>("SkeletonAnimation", [](TypeBuilder<SkeletonAnimation>& t) {
        SortingOrder(t);
        // Keys are read in name order: "animation" comes before "kind" and "loop", so naming
        // an animation picks a kind that has it, and kind and loop then restart it.
        t.Property(
             "animation", [](const SkeletonAnimation& s) { return s.AnimationName(); },
             [](SkeletonAnimation& s, const std::string& name) {
               // An empty name leaves the current animation running; it does not stop it.
               if (name.empty()) return;
               // If the current kind lacks the animation, the first kind in kSkeletonKindNames
               // with a duration above zero for it is chosen. If no kind has it, the kind stays
               // and the name is still handed to SetAnimation.
               if (!s.HasAnimation(name)) {
                 for (const auto& entry : kSkeletonKindNames) {
                   if (SkeletonAnimation::Duration(entry.value, name) > 0.f) {
                     s.SetKind(entry.value);
                     break;
                   }
                 }
               }
               // Carries over the loop flag of the current pose, because "loop" is applied later
               // and would otherwise be reset by the new animation.
               s.SetAnimation(0, name, s.Pose().loop);
             })
            .Property("kind", &SkeletonAnimation::kind,
                      [](SkeletonAnimation& s, SkeletonKind kind) {
                        s.SetKind(kind);
                        // The name is read after SetKind, so what restarts is the animation the
                        // component reports for the new kind.
                        const std::string name = s.AnimationName();
                        if (!name.empty()) s.SetAnimation(0, name, s.Pose().loop);
                      })
            .Property(
                "loop", [](const SkeletonAnimation& s) { return s.Pose().loop; },
                [](SkeletonAnimation& s, bool loop) {
                  // The flag is set by starting the animation again on track 0. With no animation
                  // there is nothing to restart, and the value is not kept.
                  const std::string name = s.AnimationName();
                  if (!name.empty()) s.SetAnimation(0, name, loop);
                })
            .Property("timeScale", &SkeletonAnimation::timeScale, &SkeletonAnimation::SetTimeScale)
            .Property("color", &SkeletonAnimation::color, &SkeletonAnimation::SetColor);
      });
  return ok;
}

// ---- UI ----

// A canvas object gets its RectTransform at Awake, after a prefab's fields are set; the rects
// below it need it while their layout is read, so it is added here first.
void EnsureCanvasRects(const RectTransform& rt) {
  // Starts at the parent, so the rect's own object is not touched, and goes up to the root instead
  // of stopping at the first canvas, which covers nested canvases. Objects without a Canvas, or
  // with a RectTransform already, are left alone, so repeated calls add nothing.
  for (GameObject* o = rt.gameObject().parent(); o != nullptr; o = o->parent()) {
    if (o->GetComponent<Canvas>() != nullptr && o->GetComponent<RectTransform>() == nullptr) {
      o->AddComponent<RectTransform>();
    }
  }
}

// Used for "size" and "anchoredPosition". It does not compare with the current value, so the
// canvas rects are ensured on each call, before the setter runs.
template <auto Setter>
auto LayoutSetter() {
  return [](RectTransform& rt, Vec2 v) {
    EnsureCanvasRects(rt);
    (rt.*Setter)(v);
  };
}

// For a stored value: setting what the rect already has lays nothing out, so no canvas rect is
// needed yet (most values a prefab gives are the defaults).
template <auto Getter, auto Setter>
auto StoredLayoutSetter() {
  return [](RectTransform& rt, Vec2 v) {
    // The test comes before the canvas walk: setting a pivot to the value it already has returns
    // here and adds no component.
    if ((rt.*Getter)() == v) return;
    EnsureCanvasRects(rt);
    (rt.*Setter)(v);
  };
}

template <class G>
void GraphicFields(TypeBuilder<G>& t) {
  // Both accessors belong to the Graphic base, which Image and Text share.
  t.Property("color", &Graphic::color, &Graphic::set_color)
      .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget);
}

// Fields common to Button, Slider and InputField, through their Selectable base.
template <class S>
void SelectableFields(TypeBuilder<S>& t) {
  t.Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
      .Property(
          "targetGraphic", [](const Selectable& s) { return Ref<Graphic>(s.targetGraphic()); },
          [](Selectable& s, const Ref<Graphic>& g) { s.set_targetGraphic(g.get()); })
      .Property(
          "normalColor", [](const Selectable& s) { return s.colors().normal; },
          [](Selectable& s, Color c) {
            // set_colors takes the whole block, so the current one is copied, one entry changed
            // and the block put back. The other colours survive, and the colour fields can be
            // applied in any order.
            Selectable::ColorBlock colors = s.colors();
            colors.normal = c;
            s.set_colors(colors);
          })
      .Property(
          "pressedColor", [](const Selectable& s) { return s.colors().pressed; },
          [](Selectable& s, Color c) {
            Selectable::ColorBlock colors = s.colors();
            colors.pressed = c;
            s.set_colors(colors);
          })
      .Property(
          "disabledColor", [](const Selectable& s) { return s.colors().disabled; },
          [](Selectable& s, Color c) {
            Selectable::ColorBlock colors = s.colors();
            colors.disabled = c;
            s.set_colors(colors);
          })
      .Method("SetInteractable", &Selectable::set_interactable);
}

bool RegisterUi(TypeRegistry& types) {
  bool ok = types.Register<Canvas>("Canvas", [](TypeBuilder<Canvas>& t) {
    t.Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
        .Property("scaleMode", &Canvas::scaleMode, &Canvas::set_scaleMode);
  });
  // Anchors, pivot and sizeDelta keep the anchoredPosition when they change, so these apply
  // in any order; "size" depends on the anchors and sorts after them.
  ok &= types.Register<RectTransform>("RectTransform", [](TypeBuilder<RectTransform>& t) {
    // Each wrapper must get the getter and setter of the same field. With a mismatched pair the
    // equality test would look at another value and could skip a real change.
    t.Property("anchorMin", &RectTransform::anchorMin,
               StoredLayoutSetter<&RectTransform::anchorMin, &RectTransform::SetAnchorMin>())
        .Property("anchorMax", &RectTransform::anchorMax,
                  StoredLayoutSetter<&RectTransform::anchorMax, &RectTransform::SetAnchorMax>())
        .Property("pivot", &RectTransform::pivot,
                  StoredLayoutSetter<&RectTransform::pivot, &RectTransform::SetPivot>())
        .Property("sizeDelta", &RectTransform::sizeDelta,
                  StoredLayoutSetter<&RectTransform::sizeDelta, &RectTransform::SetSizeDelta>())
        .Property(
            "size", [](const RectTransform& rt) { return rt.size(); },
            LayoutSetter<&RectTransform::SetSize>())
        .Property("anchoredPosition", &RectTransform::anchoredPosition,
                  LayoutSetter<&RectTransform::SetAnchoredPosition>());
  });
  ok &= types.Register<Image>("Image", [](TypeBuilder<Image>& t) {
    GraphicFields(t);
    t.Property(
         "sprite", [](const Image& i) { return SpriteName{i.sprite().name}; },
         [](Image& i, const SpriteName& n) {
           // The alpha test needs the picture's pixels; "alphaHitTestMinimumThreshold"
           // sorts first, so it is known here.
           const bool alpha_test = i.alphaHitTestMinimumThreshold() > 0.f && !n.name.empty();
           // Pixels are generated only when they will be used: a threshold of 0.5 with a named
           // sprite fetches them, while a threshold of 0 or an empty name passes null and saves
           // the work.
           i.set_sprite(LoadSprite(i, n.name), alpha_test ? PixelsOf(n.name) : nullptr);
         })
        .Property("imageType", &Image::type, &Image::set_type)
        .Property("fillAmount", &Image::fillAmount, &Image::set_fillAmount)
        .Property("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect)
        .Property("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold,
                  &Image::set_alphaHitTestMinimumThreshold)
        .Method("SetFillAmount", &Image::set_fillAmount);
  });
  ok &= types.Register<Text>("Text", [](TypeBuilder<Text>& t) {
    GraphicFields(t);
    // set_alignment takes both directions at once, so each alignment field passes the current
    // value of the other. Setting only "verticalAlignment" therefore keeps the horizontal one.
    t.Property("text", &Text::text, &Text::set_text)
        .Property("fontSize", &Text::fontSize, &Text::set_fontSize)
        .Property("bold", &Text::bold, &Text::set_bold)
        .Property("horizontalAlignment", &Text::horizontalAlignment,
                  [](Text& x, TextHAlign h) { x.set_alignment(h, x.verticalAlignment()); })
        .Property("verticalAlignment", &Text::verticalAlignment,
                  [](Text& x, TextVAlign v) { x.set_alignment(x.horizontalAlignment(), v); })
        .Method("SetText", &Text::set_text);
  });
  ok &= types.Register<Button>("Button", [](TypeBuilder<Button>& t) {
    SelectableFields(t);
    // Setting this field adds a listener and replaces none, so applying it twice makes each click
    // run the bindings twice.
    t.Property("onClick", &NoBindings, [](Button& b, BoundEvent event) {
      // Without bindings no listener is added, so a field left empty costs nothing per click.
      if (event.bindings().empty()) return;
      // The listener holds the event through a shared pointer: copies of the function share one
      // BoundEvent, which lives as long as any of them.
      auto bound = std::make_shared<const BoundEvent>(std::move(event));
      // A click carries no value, so Invoke is used and each binding gets the argument from the
      // prefab.
      b.onClick.AddListener(UiEvent<>::Fn([bound] { bound->Invoke(); }));
    });
  });
  ok &= types.Register<Slider>("Slider", [](TypeBuilder<Slider>& t) {
    SelectableFields(t);
    // "onValueChanged" sorts before "value", so its listener is already attached when the starting
    // value is applied. SetValueWithoutNotify keeps loading a prefab from firing it; the
    // "SetValue" method calls set_value instead.
    t.Property(
         "fillRect", [](const Slider& s) { return Ref<RectTransform>(s.fillRect()); },
         [](Slider& s, const Ref<RectTransform>& r) { s.set_fillRect(r.get()); })
        .Property(
            "handleRect", [](const Slider& s) { return Ref<RectTransform>(s.handleRect()); },
            [](Slider& s, const Ref<RectTransform>& r) { s.set_handleRect(r.get()); })
        .Property("minValue", &Slider::minValue, &Slider::set_minValue)
        .Property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Property("onValueChanged", &NoBindings,
                  [](Slider& s, BoundEvent event) {
                    if (event.bindings().empty()) return;
                    auto bound = std::make_shared<const BoundEvent>(std::move(event));
                    // Unlike a button's click, this event has a value, so InvokeWithValue offers
                    // the slider's float to the bindings that take one.
                    s.onValueChanged.AddListener(UiEvent<float>::Fn(
                        [bound](float value) { InvokeWithValue<float>(*bound, value); }));
                  })
        .Method("SetValue", &Slider::set_value);
  });
  ok &= types.Register<InputField>("InputField", [](TypeBuilder<InputField>& t) {
    SelectableFields(t);
    // Makes the setter for one of the field's two text events, so both share this code. The member
    // pointer is captured by value because the setter is used after this lambda has returned.
    // InvokeWithValue is given std::string, not a reference, since that is the type a prefab
    // argument holds.
    auto text_event = [](UiEvent<const std::string&> InputField::*member) {
      return [member](InputField& f, BoundEvent event) {
        if (event.bindings().empty()) return;
        auto bound = std::make_shared<const BoundEvent>(std::move(event));
        (f.*member).AddListener(UiEvent<const std::string&>::Fn(
            [bound](const std::string& text) { InvokeWithValue<std::string>(*bound, text); }));
      };
    };
    // As with the slider, "onValueChanged" is applied before "text", so the starting text is set
    // without notifying the listeners.
    t.Property("text", &InputField::text, &InputField::SetTextWithoutNotify)
        .Property("characterLimit", &InputField::characterLimit, &InputField::set_characterLimit)
        .Property(
            "textComponent", [](const InputField& f) { return Ref<Text>(f.textComponent()); },
            [](InputField& f, const Ref<Text>& text) { f.set_textComponent(text.get()); })
        .Property(
            "placeholder", [](const InputField& f) { return Ref<Graphic>(f.placeholder()); },
            [](InputField& f, const Ref<Graphic>& g) { f.set_placeholder(g.get()); })
        .Property("onValueChanged", &NoBindings, text_event(&InputField::onValueChanged))
        .Property("onEndEdit", &NoBindings, text_event(&InputField::onEndEdit))
        .Method("SetText", &InputField::set_text);
  });
  ok &= types.Register<Outline>("Outline", [](TypeBuilder<Outline>& t) {
    t.Property("effectColor", &Outline::effectColor, &Outline::set_effectColor)
        .Property("effectDistance", &Outline::effectDistance, &Outline::set_effectDistance)
        .Property("useGraphicAlpha", &Outline::useGraphicAlpha, &Outline::set_useGraphicAlpha);
  });
  return ok;
}

}  // namespace

// All three groups run even if an earlier one fails. The result is false when any type was
// refused, while the types that did register stay usable.
bool RegisterEngineComponents(TypeRegistry& types) {
  // Physics first: the joint's connectedBody names Rigidbody2D in its messages.
  bool ok = RegisterPhysics(types);
  ok &= RegisterRender(types);
  ok &= RegisterUi(types);
  if (!ok) Log::Error("Some engine component types were not registered (registered twice?)");
  return ok;
}

// Compares the two name tables layer by layer and copies a name to the side that lacks it. Returns
// false if any layer could not be matched; names already copied stay in place.
bool SyncLayerNames(TypeRegistry& types, PhysicsLayers& layers) {
  bool ok = true;
  for (int i = 0; i < TypeRegistry::kLayerCount; ++i) {
    const std::string prefab_name = types.LayerName(i);
    const std::string physics_name = layers.LayerToName(i);
    // Also covers layers that neither side has named.
    if (prefab_name == physics_name) continue;
    const std::string where = "Layer " + std::to_string(i) + ": ";
    // Both sides have a name and they differ. Neither is overwritten, since data on either side
    // may already rely on its own name.
    if (!prefab_name.empty() && !physics_name.empty()) {
      Log::Error(where + "prefabs call it '" + prefab_name + "' but physics '" + physics_name +
                 "'; left as it is");
      ok = false;
    } else if (physics_name.empty()) {
      // The prefab name is not empty here, because equal names were skipped above. If physics
      // already uses it for another index, copying it would give two layers the same name.
      if (layers.NameToLayer(prefab_name) >= 0) {
        Log::Error(where + "'" + prefab_name + "' is another layer for physics; left unnamed");
        ok = false;
      } else {
        // For example, if prefabs call layer 8 "Ground" and physics has no name for 8, physics now
        // calls it "Ground" too.
        layers.SetLayerName(i, prefab_name);
      }
    } else if (!types.SetLayerName(i, physics_name)) {
      Log::Error(where + "'" + physics_name + "' is another layer for prefabs; left unnamed");
      // The loop goes on after a conflict, so one run logs each layer that disagrees.
      ok = false;
    }
  }
  return ok;
}

}  // namespace engine
