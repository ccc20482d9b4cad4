// How far a scene reaches on the ground, so that a script's walk-to stays inside it.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace app {

struct GroundBounds {
  float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
  bool empty = true;
  bool contains(float x, float z) const { return !empty && x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
  std::string describe() const;  // "x -40..210, z -10..320"
};

// Every scene object's position but the UI's, with `margin` metres all round: room for ground
// and walls that reach past the objects placed on them, but never a walk to the horizon.
GroundBounds groundBounds(const engine::Runtime& rt, float margin = 100.0f);

}  // namespace app
