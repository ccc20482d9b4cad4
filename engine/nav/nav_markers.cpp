// Method tables of the navigation markers (they have no named methods).
#include "engine/nav/nav_markers.h"

namespace engine {

GS_NO_METHODS(NavWalkable)
GS_NO_METHODS(NavObstacle)

}  // namespace engine
