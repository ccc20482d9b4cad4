// Scene markers the navigation mesh is built from: walkable ground and blocking boxes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A box of walkable ground: its top faces become the mesh. The box is `size` (scaled by
// the transform) around `center` in the object's local space, turned with the object.
class NavWalkable : public Component {
  GS_COMPONENT(NavWalkable)
 public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
};

// A box nothing walks through or on, whatever its height; the mesh keeps an agent's
// radius away from it.
class NavObstacle : public Component {
  GS_COMPONENT(NavObstacle)
 public:
  Vec3 center{};
  Vec3 size{1, 1, 1};
};

}  // namespace engine
