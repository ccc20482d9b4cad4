// The computer's screens and orders, and the gas truck with its tap, hose and gauge. The
// computer is wired after the HUD and the controllers and before the aim binds its
// button; the truck after the fuel pump's manager exists.
#pragma once

#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildComputer(StationRefs& r);
void buildGasTruck(StationRefs& r);

// The truck's road: along the road's far lane, up its own lane past the tank's stop, back
// down the return lane and east to the end of the road.
const std::vector<engine::Vec3>& gasTruckRoute();
engine::ObjectTemplate gasTruckTemplate();

}  // namespace scenes::station
