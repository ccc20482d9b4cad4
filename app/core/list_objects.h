// --list-objects: the current scene's objects by name, with their tags and positions, so
// that a play script can name them.
#pragma once

#include <string>

#include "engine/core/runtime.h"

namespace app {

// One line per object, children indented under their parents, in creation order: name,
// tag, world position (for widgets on an overlay canvas, the screen point a press goes
// to), and "inactive" for objects switched off.
std::string listObjects(const engine::Runtime& rt);

}  // namespace app
