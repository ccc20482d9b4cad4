// The station's area builders, in the order the scene calls them; each fills in its part
// of the refs. Features that land later attach their behaviour in their own files.
#pragma once

#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildGroundAndRoad(StationRefs& r);
void buildPumpIsland(StationRefs& r);
void buildShop(StationRefs& r);
void buildShelves(StationRefs& r, engine::Transform* shop);  // within the shop
void buildWashBay(StationRefs& r);
void buildVendingRow(StationRefs& r);
void buildTank(StationRefs& r);
void buildPole(StationRefs& r);
void buildFirstTaskTrash(StationRefs& r);
void buildPlayer(StationRefs& r);
void buildIntro(StationRefs& r);
void buildHud(StationRefs& r);
void buildControllers(StationRefs& r);
void buildRoadsideRewards(StationRefs& r);

}  // namespace scenes::station
