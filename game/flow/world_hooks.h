#pragma once

namespace engine {
class GameObject;
}

namespace inkway {

class CarController;
class LineDrawController;
class SpawnPoint;

// The few calls the game flow makes into the drawing and car world, in one place. Each accepts
// null (an unset editor reference) and then does nothing.
void SetLineDrawingAllowed(LineDrawController* drawer, bool allowed);
void ClearDrawnLine(LineDrawController* drawer);
void SpawnCarForGoal(SpawnPoint* spawn, engine::GameObject* goal);
void StopSpawnedCar(SpawnPoint* spawn);

}  // namespace inkway
