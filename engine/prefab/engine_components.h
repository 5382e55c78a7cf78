#pragma once

#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/rigidbody2d.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/field_codec.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_library.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine {

class Engine;
class PhysicsLayers;
class TypeRegistry;

// Registers every component the engine itself provides under its class name, so prefabs can
// build physics bodies, renderers and UI screens. Call once per registry, before the game's
// own types; false when any type was refused (already registered). Fields (JSON keys):
//   Rigidbody2D       bodyType (Dynamic|Kinematic|Static), mass, useAutoMass, gravityScale,
//                     linearDrag, angularDrag, freezeRotation, simulated, continuousCollision,
//                     velocity, angularVelocity (deg/s); methods WakeUp, SetSimulated(bool)
//   every collider    isTrigger, offset, density, friction, bounciness, plus
//     BoxCollider2D     size
//     CircleCollider2D  radius
//     EdgeCollider2D    points, edgeRadius
//     PolygonCollider2D points (first outline), paths (all outlines)
//   WheelJoint2D      connectedBody ("path" to a Rigidbody2D), anchor, connectedAnchor,
//                     autoConfigureConnectedAnchor, axis, suspensionFrequency,
//                     suspensionDampingRatio, useMotor, motorSpeed (deg/s), maxMotorTorque;
//                     methods SetUseMotor(bool), SetMotorSpeed(float)
//   every renderer    sortingOrder, plus
//     SpriteRenderer    sprite (art kit name: "car_red"), color, flipX, flipY
//     LineRenderer      positions, useWorldSpace, loop, startWidth, endWidth, color (both
//                       ends), startColor, endColor
//     ParticleSystem    burstCount, ratePerSecond, lifetime, speedMin, speedMax, direction,
//                       spread, gravity, drag, sizeMin, sizeMax, maxSpin, fadeOut,
//                       useUnscaledTime, playOnAwake, seed, colors; methods Play, Stop(bool)
//     SkeletonAnimation kind (Flag|Explosion|StickFigure), animation, loop, timeScale, color
//   Canvas            sortingOrder, scaleMode (Fit|MatchWidth|MatchHeight)
//   RectTransform     anchorMin, anchorMax, pivot, sizeDelta, size, anchoredPosition
//   Image, Text       color, raycastTarget, plus
//     Image             sprite, imageType (Simple|Filled), fillAmount, preserveAspect,
//                       alphaHitTestMinimumThreshold; method SetFillAmount(float)
//     Text              text, fontSize, bold, horizontalAlignment (Left|Center|Right),
//                       verticalAlignment (Top|Middle|Bottom); method SetText(string)
//   Button, Slider,   interactable, targetGraphic, normalColor, pressedColor, disabledColor;
//   InputField        method SetInteractable(bool), plus
//     Button            onClick
//     Slider            minValue, maxValue, wholeNumbers, value, fillRect, handleRect,
//                       onValueChanged; method SetValue(float)
//     InputField        text, characterLimit, textComponent, placeholder, onValueChanged,
//                       onEndEdit; method SetText(string)
//   Outline           effectColor, effectDistance, useGraphicAlpha
//
// Keys of a component are applied in name order (the JSON object's order). UI objects are
// placed by their RectTransform's anchoredPosition, not by the object's transform position
// (which, left alone, puts the pivot on the parent's pivot: a canvas's is its top-left).
// Events with a value (Slider.onValueChanged, InputField.onValueChanged/onEndEdit) pass it to
// bound methods taking that kind (SetFillAmount gets the slider's value); others get their
// "arg". Event bindings read from prefabs are not written back by dumps.
bool RegisterEngineComponents(TypeRegistry& types);

// The prefab loader and the physics world each keep a table of layer names. Prefabs name an
// object's layer through the registry; collisions go by the physics table. This copies every
// name one table has and the other lacks into the other, so both agree; call it after naming
// the game's layers in either one (or both) and before loading prefabs. A layer named
// differently in the two, or a name used at two indices, is logged and left as it is;
// returns false then.
bool SyncLayerNames(TypeRegistry& types, PhysicsLayers& layers);

// The art kit's picture `name` for objects of `engine`: uploaded through its RenderSystem when
// it has one; headless, an untextured sprite with the picture's world size and pivot, so
// layout reads the same as in a window. Empty name: no sprite.
Sprite ArtSprite(const Engine& engine, const std::string& name);

// A picture of the art kit by name ("car_red", "wheel", "panel"); empty means none. Prefabs
// refuse names the art kit does not have.
struct SpriteName {
  std::string name;
  friend bool operator==(const SpriteName&, const SpriteName&) = default;
};

template <>
struct FieldCodec<SpriteName> {
  static void Prepare(TypeRegistry&) {}
  static void Read(const nlohmann::json& j, SpriteName& out, ReadContext& ctx);
  static nlohmann::json Write(const SpriteName& v, WriteContext&) { return v.name; }
};

// Prefab names of the engine's enums.
inline constexpr EnumEntry<RigidbodyType2D> kRigidbodyTypeNames[] = {
    {RigidbodyType2D::kDynamic, "Dynamic"},
    {RigidbodyType2D::kKinematic, "Kinematic"},
    {RigidbodyType2D::kStatic, "Static"}};
inline std::span<const EnumEntry<RigidbodyType2D>> EnumNames(RigidbodyType2D) {
  return kRigidbodyTypeNames;
}

inline constexpr EnumEntry<SkeletonKind> kSkeletonKindNames[] = {
    {SkeletonKind::Flag, "Flag"},
    {SkeletonKind::Explosion, "Explosion"},
    {SkeletonKind::StickFigure, "StickFigure"}};
inline std::span<const EnumEntry<SkeletonKind>> EnumNames(SkeletonKind) {
  return kSkeletonKindNames;
}

inline constexpr EnumEntry<CanvasScaleMode> kCanvasScaleModeNames[] = {
    {CanvasScaleMode::Fit, "Fit"},
    {CanvasScaleMode::MatchWidth, "MatchWidth"},
    {CanvasScaleMode::MatchHeight, "MatchHeight"}};
inline std::span<const EnumEntry<CanvasScaleMode>> EnumNames(CanvasScaleMode) {
  return kCanvasScaleModeNames;
}

inline constexpr EnumEntry<Image::Type> kImageTypeNames[] = {{Image::Type::Simple, "Simple"},
                                                             {Image::Type::Filled, "Filled"}};
inline std::span<const EnumEntry<Image::Type>> EnumNames(Image::Type) {
  return kImageTypeNames;
}

inline constexpr EnumEntry<TextHAlign> kTextHAlignNames[] = {
    {TextHAlign::Left, "Left"}, {TextHAlign::Center, "Center"}, {TextHAlign::Right, "Right"}};
inline std::span<const EnumEntry<TextHAlign>> EnumNames(TextHAlign) {
  return kTextHAlignNames;
}

inline constexpr EnumEntry<TextVAlign> kTextVAlignNames[] = {
    {TextVAlign::Top, "Top"}, {TextVAlign::Middle, "Middle"}, {TextVAlign::Bottom, "Bottom"}};
inline std::span<const EnumEntry<TextVAlign>> EnumNames(TextVAlign) {
  return kTextVAlignNames;
}

}  // namespace engine
