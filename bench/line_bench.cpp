// Drawing a long line and letting go of it, as the line drawer does: one physics step per new
// point while the line is a kinematic body, then the switch to a dynamic body on a ground
// strip. The per-point cost must stay flat as the line grows.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "engine/time/clock.h"
#include "game/world/line_script.h"

namespace {

using engine::Vec2;

constexpr double kFrame = 1.0 / 60.0;

struct LineScene {
  engine::ManualClock clock;
  engine::Engine engine{clock};
  engine::PhysicsWorld* physics = nullptr;
  inkway::LineScript* line = nullptr;

  LineScene() {
    physics = &engine.AddService<engine::PhysicsWorld>(std::make_unique<engine::PhysicsWorld>());
    auto* ground = engine.CreateObject("ground")->AddComponent<engine::BoxCollider2D>();
    ground->transform().SetPosition({0.f, -4.f, 0.f});
    ground->SetSize({60.f, 1.f});
    engine::GameObject* object = engine.CreateObject("line");
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    auto* edge = object->AddComponent<engine::EdgeCollider2D>();
    auto* renderer = object->AddComponent<engine::LineRenderer>();
    line = object->AddComponent<inkway::LineScript>();
    line->rigidBody = body;
    line->edgeCollider = edge;
    line->lineRenderer = renderer;
    line->pointsMinDistance = 0.01f;
    line->UsePhysics(false);
    line->SetLineWidth(0.1f);
    Frame();
  }
  void Frame() {
    clock.Advance(kFrame);
    engine.Frame(kFrame);
  }
  // A wavy line along x, one point a frame; 800 points span about 24 units.
  void Draw(int points) {
    for (int i = 0; i < points; ++i) {
      const float x = static_cast<float>(i);
      line->AddPoint({-12.f + 0.03f * x, 0.3f * std::sin(0.05f * x)});
      Frame();
    }
  }
};

// Time per drawn point (its frame included) for a line of range(0) points.
void BM_DrawLongLine(benchmark::State& state) {
  const auto points = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<LineScene>();
    state.ResumeTiming();
    scene->Draw(points);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * points);
}

// The release of a drawn line: the body turns dynamic and the next frame steps it.
void BM_ReleaseLongLine(benchmark::State& state) {
  const auto points = static_cast<int>(state.range(0));
  for (auto _ : state) {
    auto scene = std::make_unique<LineScene>();
    scene->Draw(points);
    const auto start = std::chrono::steady_clock::now();
    scene->line->UsePhysics(true);
    scene->Frame();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    scene.reset();
  }
}

BENCHMARK(BM_DrawLongLine)->Arg(100)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReleaseLongLine)->Arg(800)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
