#pragma once

#include <vector>

namespace engine {

class Canvas;
class Engine;
class Graphic;

// One canvas's graphics in drawing order (hierarchy order: parents before children, earlier
// siblings first). Graphics under a nested Canvas belong to that canvas's batch instead.
struct CanvasBatch {
  Canvas* canvas = nullptr;
  std::vector<Graphic*> graphics;
};

// Every active canvas of the engine, in drawing order: by sortingOrder, then hierarchy order.
std::vector<CanvasBatch> CollectCanvasBatches(const Engine& engine);

}  // namespace engine
