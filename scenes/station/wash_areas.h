// The car wash in the station: the wash cars (a car template made dirty and washable), the
// wash controller with the gun in the player's hand, its controls on the HUD, and the
// unlock offer with its panels. Built after the player, the HUD and the aim exist.
#pragma once

#include <vector>

#include "engine/core/engine.h"
#include "scenes/station/station_refs.h"

namespace scenes::station {

void buildWash(StationRefs& r);

// The road a wash car drives: in from the west, north through the wash bay, out by the exit
// driveway and east to the end of the road.
const std::vector<engine::Vec3>& washCarRoute();
// Makes a car built on the customer car's body a wash car: its paintwork under one material
// of its own, dirty when it starts, a paintable body, and mud on both doors.
void dressWashCar(engine::GameObject& car, engine::Color paint);

}  // namespace scenes::station
