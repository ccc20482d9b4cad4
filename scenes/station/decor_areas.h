// Decoration: the shop's painted walls, picture frames and paint cameras (after the shop
// and the player), and the computer's paint-pack, colour-shop and picture screens with
// their managers (after the computer).
#pragma once

#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildDecorWalls(StationRefs& r);
void buildDecorScreens(StationRefs& r);

}  // namespace scenes::station
