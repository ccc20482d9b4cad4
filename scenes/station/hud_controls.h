// The HUD's controllers wired into the station: the counters, gauges and markers, the pause
// menu with the quality choice, and the player's aim with its action buttons. Each builder
// takes the widgets the HUD builder made, by name, and runs after the controllers exist.
#pragma once

#include <string_view>

#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildHudStatus(StationRefs& r);
void buildPauseMenu(StationRefs& r);
void buildActionButtons(StationRefs& r);

// A widget below `root` by name, hidden or not; a name the HUD does not have is a mistake
// in the scene and stops the build.
engine::GameObject& hudChild(engine::Transform& root, std::string_view name);

}  // namespace scenes::station
