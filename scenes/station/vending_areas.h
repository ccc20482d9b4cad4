// The vending machines' parts that need the HUD: the offer panel, and the customers.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildVendingMachines(StationRefs& r);

// The vending customers' looks, in the handler's order.
std::vector<engine::ObjectTemplate> vendingCustomerTemplates();

}  // namespace scenes::station
