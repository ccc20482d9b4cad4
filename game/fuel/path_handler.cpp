// The guide path: the line follows the path found on the previous frame, while its
// texture steps through its frame grid and its colour cycles.
#include "game/fuel/path_handler.h"


#include "engine/nav/nav_mesh_world.h"
#include "game/core/hud/station_links.h"
#include "game/core/singleton.h"

using namespace engine;

// Draws a line over the navigation mesh from StartPos to the current target. ShowPath sets the
// target, enables the line and starts the two coroutines; Update then draws the corners held in
// found_ and searches again for the next frame, until HidePath disables the line and stops the
// coroutines. Station code reaches the instance through the callbacks bound to StationLinks.
GS_NO_METHODS(PathHandler)

void RedrawPathLine(LineRenderer& line, const NavPath& found, Vec3 start, Vec3 offset) {
  const int n = static_cast<int>(found.corners.size());
  line.setPositionCount(n);
  if (n == 0) return;
  line.SetPosition(0, start);
  if (n < 2) return;
  for (int i = 0; i < n; ++i) line.SetPosition(i, found.corners[static_cast<size_t>(i)] + offset);
}

void PathHandler::Awake() { instance_field::LastOneWins(Instnace, this); }

namespace {
// The guide path's side of the station links, through the instance field.
const bool kLinksBound = [] {
  // Bound during static initialisation, so each callback looks the instance up when it is called
  // and does nothing while there is none.
  StationLinks::BindGuidePath({[](GameObject* target) {
                                 if (PathHandler::Instnace) PathHandler::Instnace->ShowPath(target);
                               },
                               [] {
                                 if (PathHandler::Instnace) PathHandler::Instnace->HidePath();
                               }});
  return true;
}();
}  // namespace

void PathHandler::Start() {
  if (!path) path = GetComponent<LineRenderer>();
  if (!path) {
    Log::Error("PathHandler on '" + gameObject().name() + "' has no line to draw.");
    return;
  }
  path->setWidth(StartPathWidth, EndPathWidth);
  path->setPositionCount(0);
  // A ShowPath that came before Start has already set the flag, and its line stays visible.
  if (!ShowHelpPath) path->setEnabled(false);
}

void PathHandler::Update() {
  if (!ShowHelpPath || !path || !StartPos) return;
  if (!found_.corners.empty()) RedrawPathLine(*path, found_, StartPos->position(), {x, y, z});
  found_.clear();
  if (EndPos) NavMesh::CalculatePath(StartPos->position(), EndPos->position(), found_);
}

void PathHandler::ShowPath(Transform* pos) {
  EndPos = pos;
  ShowHelpPath = true;
  if (path) path->setEnabled(true);
  StartCoroutine(AnimateTexture());
  StartCoroutine(CycleColors());
}

void PathHandler::HidePath() {
  ShowHelpPath = false;
  if (path) path->setEnabled(false);
  StopAllCoroutines();
}

Routine PathHandler::AnimateTexture() {
  for (;;) {
    const int frames = rows * columns;
    index += 1;
    if (index >= frames) index = 0;
    if (path && path->material && columns > 0) {
      const float whole = static_cast<float>(index / columns);
      // With 4 columns, index 1 gives 0.25, and index 5 gives 1.25 + 1 = 2.25.
      const float u = static_cast<float>(index) / static_cast<float>(columns) + whole;
      path->material->SetTextureOffset(kMainTexProperty, {-u, -0.0f});
    }
    // At 10 frames a second the wait is 0.1 seconds; a zero or negative rate falls back to one
    // step a second.
    co_await wait(1.0 / (framesPerSecond > 0 ? framesPerSecond : 1));
  }
}

Routine PathHandler::CycleColors() {
  // With no colours the endless loop below would never reach its wait and would hang the game.
  if (PathColor.empty()) co_return;
  for (;;) {
    for (size_t i = 0; i < PathColor.size(); ++i) {
      if (path && path->material) path->material->color = PathColor[i];
      co_await wait(4.0);
    }
  }
}
