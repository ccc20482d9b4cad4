// The minimap's path: redrawn every frame from the path found on the frame before.
#include "game/fuel/mini_map_path_handler.h"

#include "engine/nav/nav_mesh_world.h"
#include "game/fuel/path_handler.h"

using namespace engine;

// Draws a line from StartPos to EndPos through RedrawPathLine, lifted by x, y and z, and hands the
// same corners to the minimap when there is one.
GS_NO_METHODS(MiniMapPathHandler)

void MiniMapPathHandler::Start() {
  if (!path) path = GetComponent<LineRenderer>();
  if (!path) return;
  path->setWidth(StartPathWidth, EndPathWidth);
  // No points until a first path is found, so nothing shows at the start.
  path->setPositionCount(0);
}

void MiniMapPathHandler::Update() {
  if (!StartPos) return;
  if (!found_.corners.empty()) {
    if (path) RedrawPathLine(*path, found_, StartPos->position(), Vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
    if (miniMap) miniMap->setPath(found_.corners);
  }
  found_.clear();
  if (EndPos) NavMesh::CalculatePath(StartPos->position(), EndPos->position(), found_);
}
