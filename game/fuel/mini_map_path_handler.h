// The minimap's path: a second line of the guide path's kind, always drawn towards its own
// target, and handed to the minimap as its dotted route when the scene gives one.
#pragma once

#include "engine/core/engine.h"
#include "engine/nav/nav_types.h"
#include "engine/render/line_renderer.h"
#include "kits/hud_navigation/mini_map.h"

class MiniMapPathHandler : public engine::Component {
  GS_COMPONENT(MiniMapPathHandler)
 public:
  engine::Handle<engine::LineRenderer> path;
  float StartPathWidth = 0.5f;
  float EndPathWidth = 0.5f;
  engine::Handle<engine::Transform> StartPos;
  engine::Handle<engine::Transform> EndPos;
  int x = 0, y = 1, z = 0;
  engine::Handle<kits::MiniMap> miniMap;  // optional

  void Start() override;
  void Update() override;

 private:
  engine::NavPath found_;
};
