// The guide path: an animated line along the walkable ground from the player to the target
// of the current step. Hidden until the first ShowPath; one per scene.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_types.h"
#include "engine/render/line_renderer.h"

class PathHandler : public engine::Component {
  GS_COMPONENT(PathHandler)
 public:
  static inline engine::Handle<PathHandler> Instnace;

  engine::Handle<engine::LineRenderer> path;
  float StartPathWidth = 0.5f;
  float EndPathWidth = 0.5f;
  engine::Handle<engine::Transform> StartPos;  // the line starts here (the player)
  engine::Handle<engine::Transform> EndPos;    // the current target
  float x = 0, y = 0.2f, z = 0;                // lifts the line off the ground
  std::vector<engine::Color> PathColor;
  bool ShowHelpPath = false;
  int index = 0;
  int rows = 1, columns = 1;
  int framesPerSecond = 10;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowPath(engine::Transform* pos);
  void ShowPath(engine::GameObject* target) { ShowPath(target ? &target->transform() : nullptr); }
  void HidePath();

  // The path found on the last frame, drawn on this one.
  const engine::NavPath& currentPath() const { return found_; }

 private:
  engine::Routine AnimateTexture();
  engine::Routine CycleColors();

  engine::NavPath found_;
};

// Shared by both path lines: the line gets one point per corner, point 0 at the start; with
// two corners or more every point is its corner plus `offset` (point 0 included).
void RedrawPathLine(engine::LineRenderer& line, const engine::NavPath& found, engine::Vec3 start,
                    engine::Vec3 offset);
