// The windowed game: SDL events into the engine's input, frames paced to the display, the 3D
// scene and the HUD drawn every frame; or, with --screenshot, fixed frames of 1/60 s up to the
// asked game time (--at, 0 when not given: the first frame), one PNG, and out.
#pragma once

#include "app/core/session.h"

namespace app {

// Exit code: 0, or 1 when the window, the renderer or the screenshot fails (one line on
// stderr). Leaves the session open so its state can still be read.
int runWindowed(Session& session);

}  // namespace app
