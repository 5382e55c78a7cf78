// Plays a small world scene through the real SDL backend offscreen and checks the screenshot
// path end to end. INKWAY_SCENE_PREVIEW=path.png keeps the picture for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_render_backend.h"
#include "engine/time/clock.h"
#include "game/art/game_art.h"

namespace engine {
namespace {

TEST(RenderScenePreview, DrawsAWorldSceneAndWritesTheScreenshot) {
  // Comes first because the scene below looks its sprites up by name.
  inkway::RegisterGameArt();
  // The final 0 keeps a driver that is already set in the environment. It has to run before the
  // backend is created, since SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.vsync = false;
  auto sdl = CreateSdlRenderBackend(options);
  // A machine without video support skips the test and does not fail it.
  if (!sdl) GTEST_SKIP() << "SDL video is not available";
  ManualClock clock;
  Engine engine(clock);
  auto& render = engine.AddService(std::make_unique<RenderSystem>(std::move(sdl)));
  SpriteLibrary& sprites = render.sprites();

  // The name serves both as the object's name and as the key into the sprite library.
  auto sprite = [&](const char* name, Vec2 at, int order, float angle = 0.f) {
    auto* r = engine.CreateObject(name)->AddComponent<SpriteRenderer>();
    r->SetSprite(sprites.Get(name));
    r->SetSortingOrder(order);
    r->transform().SetPosition(at);
    r->transform().SetLocalEulerZ(angle);
    return r;
  };
  sprite("background_1", {0.f, 0.f}, -100);
  // Seven tiles, one unit apart, with centres from x = -3 to 3.
  for (int i = -3; i <= 3; ++i) sprite("ground", {static_cast<float>(i), -4.5f}, 0);
  sprite("platform", {1.5f, -1.f}, 0);
  sprite("car_red", {-1.6f, -3.55f}, 5);
  // Order 6 puts the wheels in front of the car body, which has order 5.
  sprite("wheel", {-2.1f, -3.85f}, 6);
  sprite("wheel", {-1.1f, -3.85f}, 6);
  sprite("spikes", {0.2f, -4.f}, 1);
  sprite("saw", {-1.5f, 1.5f}, 2, 20.f);
  sprite("coin", {0.f, 3.f}, 3);
  sprite("barrel", {2.2f, -0.3f}, 3);

  auto skeleton = [&](SkeletonKind kind, const char* anim, bool loop, Vec2 at) {
    auto* s = engine.CreateObject(anim)->AddComponent<SkeletonAnimation>();
    // The kind goes first because an animation name is looked up within the current kind: "xoay"
    // exists for a flag but not for a stick figure.
    s->SetKind(kind);
    s->SetSortingOrder(8);
    s->SetAnimation(0, anim, loop);
    s->transform().SetPosition(at);
    return s;
  };
  skeleton(SkeletonKind::Flag, "xoay", true, {2.f, -4.f});
  skeleton(SkeletonKind::StickFigure, "idle", true, {1.0f, -0.8f});
  skeleton(SkeletonKind::StickFigure, "die", false, {-0.5f, -4.f});
  skeleton(SkeletonKind::Explosion, "exp", false, {1.2f, 1.5f});

  auto* line = engine.CreateObject("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-2.5f, -2.f}, {-1.5f, -2.4f}, {-0.5f, -2.3f}, {0.5f, -1.6f}});
  line->SetWidth(0.12f);
  line->SetSortingOrder(10);
  auto* confetti = engine.CreateObject("confetti")->AddComponent<ParticleSystem>();
  confetti->transform().SetPosition({0.f, 0.5f});
  confetti->SetSortingOrder(20);
  confetti->Play();

  const char* keep = std::getenv("INKWAY_SCENE_PREVIEW");
  // The process id keeps runs at the same time from writing to the same temporary file.
  const std::filesystem::path path =
      keep ? std::filesystem::path(keep)
           : std::filesystem::temp_directory_path() /
                 ("inkway_scene_preview_" + std::to_string(::getpid()) + ".png");
  // Frames count from 0, so 14 is the last of the fifteen stepped below. About a quarter of a
  // second has then been played, which leaves the 0.7 s explosion still visible.
  render.RequestScreenshot(path.string(), 14);
  for (int i = 0; i < 15; ++i) {
    clock.Advance(1.0 / 60);
    engine.Frame(1.0 / 60);
  }
  EXPECT_EQ(render.lastScreenshotResult(), 1);
  // Only shows that a file of some substance was written; the pixels are not compared. file_size
  // throws if the file is missing, which fails the test as well.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  // A picture asked for through the variable stays on disk.
  if (!keep) std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine
