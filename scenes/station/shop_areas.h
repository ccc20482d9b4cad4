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
// The shop's customers with their spawner and queue flags, and the checkout: the sale's
// manager with the counter's goods and the shelf displays, the scanner in the hand, the HUD
// scanner button and the out-of-stock offer. After the computer and the aim.
void buildCustomers(StationRefs& r);
void buildCheckout(StationRefs& r);
std::vector<engine::ObjectTemplate> customerTemplates();
engine::ObjectTemplate gasTruckTemplate();

}  // namespace scenes::station
