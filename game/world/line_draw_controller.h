#pragma once

#include <cstdint>

#include "engine/assets/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/reflection/type_builder.h"
#include "engine/render/camera.h"
#include "game/world/layer_mask.h"

namespace inkway {

class LineScript;

// The one line drawer of the game scene. It reads the pointer on each fixed step, so a line
// and the moment it is released are the same at any frame rate: a press in WAITDRAW (with
// connectivity) begins a line, each step of the drag adds a point, and lifting the finger (or
// running into a no-draw zone) releases the line as a free body and starts PLAY.
// Its own object should sit at the world origin unrotated and unscaled, since line points
// are world positions used as the line's local offsets.
class LineDrawController : public engine::Component {
 public:
  engine::AssetRef linePrefab;
  LayerMask noDrawLayer;
  int cantDrawOverLayerIndex = -1;
  float linePointMinDistance = 0.1f;
  float lineWidth = 0.15f;
  engine::Ref<LineScript> currentDrawLine;
  engine::Ref<LineScript> lineDrawed;
  // The main camera of the render system (a default camera when running without one).
  const engine::Camera* cam = nullptr;
  bool isAllowToDraw = false;
  bool isDrawing = false;

  // Destroys the finished line of this attempt, if any.
  void ClearDrawedLine();
  // Destroys the finished line and any line still being drawn, and stops drawing: the line
  // drawer as the game starts.
  void ClearAllLines();
  void BeginDraw();
  void Draw();
  void EndDraw();

  void Awake() override;
  void FixedUpdate() override;

  static void Reflect(engine::TypeBuilder<LineDrawController>& t);

 private:
  void LogLevelStart();
};

}  // namespace inkway
