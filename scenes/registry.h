// Every scene of the game, registered by name with the runtime.
#pragma once

#include "engine/core/runtime.h"

namespace scenes {

void registerScenes(engine::Runtime& rt);
// The scene a run starts in when no --scene is given.
const char* firstSceneName();

}  // namespace scenes
