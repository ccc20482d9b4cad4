// The station scene "DeserScene": the whole ground plan, the player, the HUD and the
// station's controllers.
#pragma once

#include "scenes/station/layout.h"

namespace scenes::station {

void buildStationScene();

}  // namespace scenes::station
