#include "game/shop/trail_picture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/art/raster_canvas.h"
#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/engine_components.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_objects.h"
#include "game/game_services.h"
#include "game/world/template_spawner.h"

namespace inkway {
namespace {

constexpr float kCarPace = 1.2f;          // world units a second: a car setting off
constexpr float kStep = 1.f / 60.f;       // the still is simulated at the game's frame time
constexpr float kMarginFraction = 0.08f;  // free border around the puffs
constexpr float kUiPixelsPerUnit = 192.f;
constexpr float kDensity = 3.f;  // a still shows one moment: more puffs read as the trail's shape
constexpr float kOutlinePixels = 2.5f;
constexpr engine::Color kSky{0.74f, 0.88f, 1.f, 1.f};

}  // namespace

engine::art::Image PaintTrailStill(engine::ParticleSystem& system, int max_side) {
  engine::Transform& emitter = system.transform();
  emitter.SetPosition({0.f, 0.f, 0.f});
  system.settings().ratePerSecond *= kDensity;
  system.Play();
  const float lifetime = std::max(system.settings().lifetime, kStep);
  for (float t = 0.f; t < lifetime; t += kStep) {
    const engine::Vec3 at = emitter.position();
    emitter.SetPosition({at.x + kCarPace * kStep, at.y, at.z});
    system.Simulate(kStep);
  }

  struct Quad {
    engine::Vec2 corners[4];
    engine::Color color;
  };
  std::vector<Quad> quads;
  engine::Vec2 lo{1e9f, 1e9f};
  engine::Vec2 hi{-1e9f, -1e9f};
  for (const auto& particle : system.particles()) {
    Quad quad;
    system.QuadOf(particle, quad.corners, quad.color);
    for (const engine::Vec2& c : quad.corners) {
      lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
      hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    quads.push_back(quad);
  }
  if (quads.empty()) return {};

  const engine::Vec2 extent{hi.x - lo.x, hi.y - lo.y};
  const float side = static_cast<float>(max_side);
  const float margin = side * kMarginFraction;
  const float scale = (side - 2.f * margin) / std::max({extent.x, extent.y, 1e-3f});
  auto pixels_for = [&](float length) {
    return std::clamp(static_cast<int>(std::lround(length * scale + 2.f * margin)), 1, max_side);
  };
  const int width = pixels_for(extent.x);
  const int height = pixels_for(extent.y);
  engine::art::RasterCanvas canvas(width, height);
  // Oldest first, so the fresh puffs at the emitter lie on top as they do in play.
  for (const Quad& quad : quads) {
    engine::Vec2 pixels[4];
    for (int i = 0; i < 4; ++i) {
      pixels[i] = {margin + (quad.corners[i].x - lo.x) * scale,
                   margin + (hi.y - quad.corners[i].y) * scale};  // the raster is y-down
    }
    // A darker rim keeps pale puffs readable on the light panels.
    const engine::Color rim =
        engine::art::WithAlpha(engine::art::Shade(quad.color, 0.62f), quad.color.a);
    canvas.FillOutlined(engine::art::Polygon(pixels), quad.color, rim, kOutlinePixels);
  }
  return canvas.ToImage();
}

engine::Sprite TrailPicture(engine::Engine& engine, const engine::AssetRef& smokePrefab) {
  const std::string name = "trail:" + smokePrefab.path;
  if (smokePrefab.empty()) {
    engine::Sprite named;
    named.name = name;
    return named;
  }
  auto paint = [&engine, &smokePrefab] {
    // The template is built under an inactive holder, so it never plays or draws in the world.
    engine::GameObject* holder = engine.CreateObject("Trail Still");
    holder->SetActive(false);
    engine::art::Image image;
    if (engine::GameObject* trail = SpawnTemplate(engine, smokePrefab, holder)) {
      if (auto* system = trail->GetComponentInChildren<engine::ParticleSystem>(true)) {
        image = PaintTrailStill(*system);
      } else {
        engine::Log::Warning("Trail '" + smokePrefab.path + "' has no particle effect to paint");
      }
    }
    engine.Destroy(holder);
    return image;
  };
  return Services(engine).render.sprites().GetOrPaint(name, kUiPixelsPerUnit, paint);
}

engine::GameObject* SpawnTrailPicture(engine::Engine& engine, const engine::AssetRef& smokePrefab,
                                      engine::GameObject* parent) {
  if (smokePrefab.empty() || parent == nullptr) return nullptr;
  auto fill = [](engine::GameObject* object, engine::Vec2 inset) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetAnchors(inset, {1.f - inset.x, 1.f - inset.y});
    rect->SetSizeDelta({0.f, 0.f});
    rect->SetAnchoredPosition({0.f, 0.f});
  };
  // A patch of sky behind the puffs: pale and white trails need something to show against.
  engine::GameObject* card = engine::CreateUiObject(engine, "Trail Picture", parent);
  fill(card, {0.f, 0.f});
  auto* sky = card->AddComponent<engine::Image>();
  sky->set_sprite(engine::ArtSprite(engine, "panel"));
  sky->set_color(kSky);
  sky->set_raycastTarget(false);

  engine::GameObject* puffs = engine::CreateUiObject(engine, "Trail", card);
  fill(puffs, {0.05f, 0.12f});
  auto* image = puffs->AddComponent<engine::Image>();
  image->set_raycastTarget(false);
  image->set_preserveAspect(true);
  const engine::Sprite picture = TrailPicture(engine, smokePrefab);
  image->set_sprite(picture);
  // A trail that left nothing to paint shows nothing, not a blank quad.
  if (!picture.valid()) card->SetActive(false);
  return card;
}

}  // namespace inkway
