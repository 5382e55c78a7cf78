/*
 * Turns the pointer state of each fixed step into one stroke: a press spawns a line, the following
 * steps feed it points, and its end either discards it or releases it and starts PLAY.
 * currentDrawLine holds the stroke in progress and lineDrawed the released one; EndDraw moves a
 * line from the first to the second. Awake has to run before any drawing, because Draw reads the
 * camera pointer that it stores.
 */
#include "game/world/line_draw_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/storage/settings_store.h"
#include "game/flow/world_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"
#include "game/sdkglue/game_analytics.h"
#include "game/world/line_script.h"
#include "game/world/template_spawner.h"
#include "game/world/world_sounds.h"

namespace inkway {

namespace {

constexpr const char* kNoDrawLayerName = "NoDraw";
constexpr const char* kDrawSound = "Draw";

}  // namespace

void LineDrawController::Awake() {
  const GameServices& services = Services(engine());
  cantDrawOverLayerIndex = services.physics.layers().NameToLayer(kNoDrawLayerName);
  cam = &services.render.camera();
}

// The three checks run in this order so that a press and a lift seen in the same step still make a
// complete stroke: it begins, gets its one point and ends as a tap. When Draw ends the stroke
// itself, isDrawing is already false at the last check, so EndDraw does not run twice.
void LineDrawController::FixedUpdate() {
  const engine::Input& input = Services(engine()).input;
  WorldFlow* game = WorldFlow::Current();
  if (input.stepPointerDown() && game != nullptr && game->state() == GameState::WAITDRAW &&
      game->isConnectedInternet()) {
    BeginDraw();
  }
  if (currentDrawLine) Draw();
  if (input.stepPointerUp() && isDrawing) EndDraw();
}

void LineDrawController::ClearDrawedLine() {
  LineScript* line = lineDrawed.get();
  if (line == nullptr) return;
  // Hidden at once so that casts and contacts of this frame no longer see it; the object
  // itself goes at the end of the frame.
  line->gameObject().SetActive(false);
  engine().Destroy(&line->gameObject());
  lineDrawed = nullptr;
}

void LineDrawController::ClearAllLines() {
  ClearDrawedLine();
  // An unfinished line is dropped here without EndDraw, so it is neither released nor able to
  // start PLAY.
  if (LineScript* line = currentDrawLine.get()) {
    line->gameObject().SetActive(false);
    engine().Destroy(&line->gameObject());
    StopWorldSound(engine(), kDrawSound);
  }
  currentDrawLine = nullptr;
  isDrawing = false;
}

void LineDrawController::BeginDraw() {
  isDrawing = true;
  // The old line goes before the template is spawned, so it is gone even if the new line fails to
  // load.
  ClearDrawedLine();

  engine::GameObject* object = SpawnTemplate(engine(), linePrefab, &gameObject());
  LineScript* line = object != nullptr ? object->GetComponent<LineScript>() : nullptr;
  if (line == nullptr) {
    // A template that failed to load has been reported by the loader already.
    if (object != nullptr) {
      engine::Log::Error("Line template '" + linePrefab.path + "' has no LineScript");
      engine().Destroy(object);
    }
    isDrawing = false;
    return;
  }
  currentDrawLine = line;
  // A kinematic body ignores gravity, so the line stays under the pointer while it grows.
  line->UsePhysics(false);
  PlayWorldSound(engine(), kDrawSound);
  line->pointsMinDistance = linePointMinDistance;
  // Has to come before the first AddPoint, because each circle collider takes its radius from the
  // width set here.
  line->SetLineWidth(lineWidth);

  LogLevelStart();
  if (WorldFlow* game = WorldFlow::Current()) game->SetTrackLevelPlayed();
}

void LineDrawController::LogLevelStart() {
  const PlayerProgress progress(Services(engine()).store);
  const int played = progress.Get(stored::kPlayedLevel);
  const int level = progress.Get(stored::kLevel);
  // A stroke counts as a restart when the stored played level equals the current one: 5 and 5 is a
  // restart, 4 and 5 a first try.
  const bool isRestart = played == level;
  const WorldFlow* game = WorldFlow::Current();
  if (game != nullptr && game->isBonusGameEnd()) {
    GameAnalytics::LogLevelBonusStart(level, isRestart);
  } else {
    GameAnalytics::LogLevelStart(level, isRestart);
  }
}

void LineDrawController::Draw() {
  LineScript* line = currentDrawLine.get();
  if (line == nullptr) return;
  const GameServices& services = Services(engine());
  const engine::Vec2 point = cam->ScreenToWorld(services.input.stepPointerPosition());
  // The direction is zero, so the circle stays at the pointer and tests that spot only. Its radius
  // is a third of the line width, 0.05 for a width of 0.15, which is less than the line's half
  // width of 0.075.
  const engine::RaycastHit2D hit =
      services.physics.CircleCast(point, lineWidth / 3.f, {0.f, 0.f}, 1.f, noDrawLayer.value);
  if (hit) {
    // The blocked point is not added; the line ends with the points it has, and is discarded if
    // that is fewer than two.
    EndDraw();
    return;
  }
  line->AddPoint(point);
}

void LineDrawController::EndDraw() {
  isDrawing = false;
  LineScript* line = currentDrawLine.get();
  if (line == nullptr) return;
  if (line->pointsCount <= 1) {
    // A tap: nothing to release, and the player may draw again.
    line->gameObject().SetActive(false);
    engine().Destroy(&line->gameObject());
    StopWorldSound(engine(), kDrawSound);
    currentDrawLine = nullptr;
    return;
  }
  WorldFlow* game = WorldFlow::Current();
  if (game != nullptr) game->EndBackgroundTrial();
  const int noDraw = Services(engine()).physics.layers().NameToLayer(kNoDrawLayerName);
  // The layer changes before the body turns dynamic, so the line does not start to fall on the
  // layer that collides with nothing. If the name is unknown the line keeps its layer.
  if (noDraw >= 0) line->gameObject().set_layer(noDraw);
  line->UsePhysics(true);
  lineDrawed = line;
  currentDrawLine = nullptr;
  StopWorldSound(engine(), kDrawSound);
  // Comes last, so that whatever reacts to PLAY finds the line released and currentDrawLine empty.
  if (game != nullptr) game->set_state(GameState::PLAY);
}

void LineDrawController::Reflect(engine::TypeBuilder<LineDrawController>& t) {
  t.Field("linePrefab", &LineDrawController::linePrefab)
      .Field("noDrawLayer", &LineDrawController::noDrawLayer)
      .Field("linePointMinDistance", &LineDrawController::linePointMinDistance)
      .Field("lineWidth", &LineDrawController::lineWidth)
      .Method("ClearDrawedLine", &LineDrawController::ClearDrawedLine);
}

}  // namespace inkway
